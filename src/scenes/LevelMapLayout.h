#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/MathTypes.h"

// Where the level buttons sit on the map. Map units: x from the map's left edge (the path
// keeps within 0..MAP_WIDTH), y up from its bottom. The art tool writes the positions with
// the path it draws into the background, to assets/map/level_buttons.txt.
namespace LevelMapLayout {

inline constexpr float MAP_WIDTH = 1080;
inline constexpr float MAP_HEIGHT = 7060;  // 5140 of scrolling plus one 1920-unit screen
inline constexpr float BACKGROUND_WIDTH = 1280;
inline constexpr int TILE_COUNT = 5;
inline constexpr float TILE_OVERLAP = 4;
inline constexpr const char* ASSET = "map/level_buttons.txt";

// Lines "level x y" for levels 1..GlobalData::LEVEL_COUNT in order; '#' starts a comment. nullopt and a
// reason naming the line when the text is not that.
std::optional<std::vector<Vector2>> Parse(const std::string& text, std::string& error);
// The shipped positions; when the file is missing or broken, logs why and lays the buttons out
// in a plain zigzag so the map still works.
std::vector<Vector2> Load();
std::vector<Vector2> Fallback();

}  // namespace LevelMapLayout
