#pragma once
#include <SDL.h>

#include "platform/sdl/AppRunner.h"

// What the desktop expects of the game's window beyond drawing: its icon, fullscreen on F11 and
// Alt+Enter (kept for the next start), and going quiet and paused in the background.
namespace WindowModes {

// The platform setting that keeps the fullscreen choice ("on" / "off").
constexpr const char* FULLSCREEN_KEY = "FULLSCREEN";

// Whether the window opens in fullscreen: the flag's choice, else the kept one.
bool StartsFullscreen(FullscreenChoice choice);
// Switches between fullscreen (at the desktop's resolution) and a window, and keeps the choice.
void ToggleFullscreen(SDL_Window* window);
// F11, or Alt with Return or keypad Enter: the key is the window's, not the game's.
bool IsFullscreenKey(const SDL_KeyboardEvent& key);
// The game's icon as the window's own (_NET_WM_ICON on X11).
void SetIcon(SDL_Window* window);
// Focus and minimise events put the game into or out of the background (Device::InBackground).
void NoteWindowEvent(const SDL_WindowEvent& event);

}  // namespace WindowModes
