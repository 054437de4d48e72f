#pragma once

// The numbering of bubble kinds shared by level data, boards, launcher, aim guide and the rules,
// kept here alone (the level reader, below the board, needs it too).
namespace BubbleKinds {
inline constexpr int NO_BUBBLE = 17;
inline constexpr int BLACK_HOLE = 18;
inline constexpr int TRANSPARENT_BUBBLE = 19;
inline constexpr int COIN_BUBBLE = 20;
inline constexpr int BOMB_BUBBLE = 26;
inline constexpr int WILD_BUBBLE = 27;
// Overlays drawn over a bubble: one or two layers of ice, a thunder charge.
inline constexpr int OVERLAY_ICE_ONE = 28;
inline constexpr int OVERLAY_ICE_TWO = 29;
inline constexpr int OVERLAY_THUNDER = 30;

// A level cell holds kind * 10 + its layer: 1 and 2 layers of ice, 3 a thunder charge, 4 thunder
// under ice. A colour's spreading form is the kind six above it.
inline constexpr int LAYER_ICE_ONE = 1;
inline constexpr int LAYER_ICE_TWO = 2;
inline constexpr int LAYER_THUNDER = 3;
inline constexpr int LAYER_THUNDER_UNDER_ICE = 4;
constexpr int CellValue(int kind, int layer = 0) { return kind * 10 + layer; }
constexpr int SpreadingOf(int colour) { return colour + 6; }

constexpr bool IsColour(int id) { return id >= 1 && id <= 6; }
constexpr bool IsSpreading(int id) { return id >= 7 && id <= 12; }
constexpr bool IsLocker(int id) { return id == 13 || id == 14; }
constexpr bool IsMonster(int id) { return id == 15 || id == 16; }
constexpr bool IsDragon(int id) { return id >= 21 && id <= 25; }
constexpr bool IsPassThrough(int id) { return id == TRANSPARENT_BUBBLE || id == COIN_BUBBLE; }
// Kinds only the launcher loads: they never sit in a level.
constexpr bool IsSpecialShot(int id) { return id == BOMB_BUBBLE || id == WILD_BUBBLE; }
// What a level's cell may hold (NO_BUBBLE aside): 26 and 27 are shot-only, 28-30 overlays.
constexpr bool InLevels(int id) { return id >= 1 && id <= 25; }
}  // namespace BubbleKinds
