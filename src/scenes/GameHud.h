#pragma once
#include "platform/MathTypes.h"

// The band across the top of the game screen that holds the score, the level, the star bar, the
// counters and the pause button. The board passes under it; the level generator keeps every
// dragon bubble below it when play begins.
namespace GameHud {

// Height in canvas units of the 1080 x 1920 reference screen. The HUD canvas follows the
// screen's height, and the camera shows 8 world units from top to bottom during play.
inline constexpr float kBandHeight = 150;
inline constexpr float kBandWorldHeight = kBandHeight * 8.f / 1920.f;
// The band's lower edge in world units while the camera is at its play position (y = 0).
inline constexpr float kBandBottomWorld = 4.f - kBandWorldHeight;

// Deep purple, mostly opaque: the cream HUD text keeps a contrast above 7 : 1 over it even where
// the brightest bubble shows through.
inline constexpr Color kBandColor = Color::FromRGB(0x3b1f5c, 0.84f);
inline constexpr Color kBandEdgeColor = Color::FromRGB(0xfff4d6, 0.45f);

}  // namespace GameHud
