#pragma once
#include <SDL.h>

// Game controllers through SDL's game-controller API. Their buttons act as the keys the game
// reads, so menus and play need nothing of their own: A is Enter, B and Start the back key
// (Escape), X and Y Tab, the d-pad the arrow keys. The left stick is the horizontal axis.
namespace SdlGamepad {

// Starts SDL's controller subsystem; without it the game simply has no controllers.
void Start();
void Stop();
// Handles a controller event (device added or removed, a button, the left stick); false for
// any other event.
bool Handle(const SDL_Event& event);

}  // namespace SdlGamepad
