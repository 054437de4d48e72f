/*
 * Supplies the positions of the level buttons on the map. Load reads the asset and hands its text
 * to Parse, which accepts the whole list or nothing. If reading or parsing fails, Load logs the
 * reason and returns the computed Fallback, so callers get a list either way.
 */
#include "scenes/LevelMapLayout.h"

#include <cmath>
#include <sstream>

#include "data/GlobalData.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

namespace LevelMapLayout {

std::optional<std::vector<Vector2>> Parse(const std::string& text, std::string& error) {
    std::vector<Vector2> points;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // Blank and comment-only lines are skipped but still counted, so errors name the line as
        // an editor shows it. The '\r' covers files with Windows line ends.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream words(line);
        int level = 0;
        Vector2 p;
        std::string extra;
        // A fourth word is an error too, so a stray value is not silently dropped.
        if (!(words >> level >> p.x >> p.y) || (words >> extra)) {
            error = "line " + std::to_string(lineNo) + ": expected 'level x y'";
            return std::nullopt;
        }
        // The list index stands for the level, so the third entry must say 3; gaps, repeats and
        // swapped lines all fail here.
        if (level != int(points.size()) + 1) {
            error = "line " + std::to_string(lineNo) + ": level " + std::to_string(level) + " where level " +
                    std::to_string(points.size() + 1) + " was due";
            return std::nullopt;
        }
        // The edges themselves are allowed. A NaN would pass the four comparisons, hence isfinite.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || p.x < 0 || p.x > MAP_WIDTH || p.y < 0 ||
            p.y > MAP_HEIGHT) {
            error = "line " + std::to_string(lineNo) + ": position outside the map";
            return std::nullopt;
        }
        points.push_back(p);
    }
    if (int(points.size()) != GlobalData::LEVEL_COUNT) {
        error = std::to_string(points.size()) + " levels instead of " + std::to_string(GlobalData::LEVEL_COUNT);
        return std::nullopt;
    }
    return points;
}

std::vector<Vector2> Fallback() {
    std::vector<Vector2> points;
    for (int i = 0; i < GlobalData::LEVEL_COUNT; ++i) {
        int row = i / 4, column = i % 4;
        // Odd rows run backwards, so the path turns without a jump: i = 3 gives (840, 462) and i =
        // 4 gives (840, 516), straight above it.
        if (row % 2) column = 3 - column;
        points.push_back({240 + 200 * float(column), 300 + 54 * float(i)});
    }
    return points;
}

std::vector<Vector2> Load() {
    std::optional<std::string> text = Resources::LoadText(ASSET);
    if (!text) {
        Debug::LogError(std::string("Level map: cannot read ") + ASSET +
                        "; the buttons stand in a plain zigzag");
        return Fallback();
    }
    std::string error;
    if (auto points = Parse(*text, error)) return *points;
    Debug::LogError(std::string("Level map: ") + ASSET + ": " + error +
                    "; the buttons stand in a plain zigzag");
    return Fallback();
}

}  // namespace LevelMapLayout
