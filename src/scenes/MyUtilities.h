#pragma once
#include <string>
#include <vector>

#include "platform/Texture.h"

// Small helpers kept for content tools: a tab-separated number table from the assets, and a
// test for the placeholder texture that stands in for a picture that failed to load.
namespace MyUtilities {
// One row per non-empty line, arrayLength cells each (0 where a line is short, -1 where a field
// is not a number). A line with another field count is logged and read as far as it goes.
std::vector<std::vector<int>> ParseFile(const std::string& filename, int arrayLength);
// The same, from a text already in memory.
std::vector<std::vector<int>> ParseText(const std::string& text, int arrayLength);
bool isErrorImage(const Texture2D* tex);
}  // namespace MyUtilities
