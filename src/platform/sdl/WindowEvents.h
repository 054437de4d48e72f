#pragma once
#include <SDL.h>

#include "platform/MathTypes.h"

// What the desktop window and the browser's canvas share: where the game sits in the window and
// how window events become the game's input.

// The game's viewport inside the window: always portrait. A window wider than 9:16 gets bars
// at the sides, one taller than a 9:19.5 phone gets bars above and below; between the two
// the play field follows the window's shape, as it follows a phone's.
SDL_Rect FitViewport(int windowW, int windowH);

// The viewport when a band of bandPoints (scaled to the window's height like a 640-point phone
// with the band below it) must stay free at the bottom. A tall window's own bottom bar is used
// when it is deep enough; otherwise the game is fitted into the space above the band.
SDL_Rect FitViewportAboveBand(int windowW, int windowH, int bandPoints, int& bandPixels);

// The parts of a phone's screen the player cannot see or touch well (a notch, rounded corners,
// the gesture bar), in window pixels from each edge.
struct SafeInsets {
    int top = 0, right = 0, bottom = 0, left = 0;
};
// FitViewportAboveBand within what the insets leave: the game and its band keep clear of them,
// and the bars fill the rest of the screen.
SDL_Rect FitViewportInSafeArea(int windowW, int windowH, const SafeInsets& insets, int bandPoints,
                               int& bandPixels);

// Maps event positions to viewport pixels with the origin bottom-left. Mouse events come in
// window points and touches normalised to the window; the viewport is in renderer pixels
// (points and pixels differ on HiDPI screens).
struct PointerMap {
    SDL_Rect viewport;  // renderer pixels
    float pixelsPerPointX = 1, pixelsPerPointY = 1;
    int windowW = 1, windowH = 1;  // points

    Vector2 FromPoints(float x, float y) const {
        return {x * pixelsPerPointX - float(viewport.x),
                float(viewport.y + viewport.h) - y * pixelsPerPointY};
    }
    Vector2 FromNormalised(float x, float y) const {
        return FromPoints(x * float(windowW), y * float(windowH));
    }
};

// Feeds every pending SDL event to the game's input; quit is set by a close request, redraw by any
// window change.
// window: the window that F11 / Alt+Return switch to fullscreen and back.
void PumpWindowEvents(SDL_Window* window, const PointerMap& map, bool& quit, bool& redraw);
