#pragma once
#include <SDL.h>

#include <string>

// Draws the current world (camera background, world sprites and texts, then UI) into viewport.
void RenderWorld(SDL_Renderer* renderer, const SDL_Rect& viewport);
// Like RenderWorld, but draws nothing and returns false when the picture would be the same as
// the one drawn last time (an idle screen costs no drawing). force draws anyway.
bool RenderWorldIfChanged(SDL_Renderer* renderer, const SDL_Rect& viewport, bool force);
// Reads the renderer's pixels (call before SDL_RenderPresent) and writes a PNG. False on failure.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path);
// Frees cached textures (call before destroying the renderer).
void ReleaseRenderCaches();
