#pragma once
#include <SDL.h>

#include <cstddef>
#include <string>
#include <vector>

// A software renderer drawing on surface (SDL_CreateSoftwareRenderer), remembered with its surface
// so turned pictures can be drawn straight into it. Null on failure.
SDL_Renderer* CreateSurfaceRenderer(SDL_Surface* surface);
// Destroys a renderer made by CreateSurfaceRenderer (releasing the caches if they are bound to it)
// and forgets its surface.
void DestroySurfaceRenderer(SDL_Renderer* renderer);
// Draws the current world (camera background, world sprites and texts, then UI) into viewport.
void RenderWorld(SDL_Renderer* renderer, const SDL_Rect& viewport);
// Like RenderWorld, but draws nothing and returns false when the picture would be the same as
// the one drawn last time (an idle screen costs no drawing). force draws anyway.
bool RenderWorldIfChanged(SDL_Renderer* renderer, const SDL_Rect& viewport, bool force);
// Redraws only what changed since the last call, for a target that keeps its pixels between
// frames (a software-rendered window surface). changed receives the renderer rectangles that
// were drawn. Returns 0 when nothing changed, 1 after a partial redraw, 2 after a full one
// (the first frame, force, a new viewport or background colour, or too much changed).
int RenderWorldChangedRegions(SDL_Renderer* renderer, const SDL_Rect& viewport, bool force,
                              std::vector<SDL_Rect>& changed);
// At most this many rectangles a partial redraw (DirtyRegions::kMaxRects unless set): a GPU
// renderer pays state changes and draws for each, so fewer, bigger ones cost less there.
void SetPartialRedrawRects(size_t most);
// Reads the renderer's pixels (call before SDL_RenderPresent) and writes a PNG. False on failure.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path);
// Sprite and text textures made since the caches were bound to the renderer (none while a
// drawing only moves what it shows).
size_t TexturesBuiltForRenderer();
// Draw lists built since the program started (an unchanged screen builds none).
size_t DrawListsBuiltForRenderer();
// Turned pictures drawn straight into a software renderer's surface since the caches were bound.
size_t DirectDrawsForRenderer();
// Frees cached textures (call before destroying the renderer).
void ReleaseRenderCaches();
