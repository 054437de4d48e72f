/*
 * Reads tab-separated numbers into a rectangular grid and recognises one particular texture by its
 * properties. ParseFile fetches the text and hands it to ParseText, which splits it into lines and
 * then fields; a missing resource gives an empty grid.
 */
#include "scenes/MyUtilities.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {
std::vector<std::string> Split(const std::string& text, const std::string& separators) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= keeps a last empty piece after a trailing separator, so an empty final field still
    // counts as a field.
    while (start <= text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

int ParseCell(const std::string& field) {
    int value = 0;
    const char* end = field.data() + field.size();
    auto [ptr, ec] = std::from_chars(field.data(), end, value);
    // The whole field must be a number: "12x", " 12" and an empty field all give -1, which a real
    // -1 in the table cannot be told from.
    return ec == std::errc() && ptr == end && !field.empty() ? value : -1;
}
}  // namespace

std::vector<std::vector<int>> MyUtilities::ParseText(const std::string& text, int arrayLength) {
    std::vector<std::string> lines;
    // Splitting "\r\n" at either character leaves an empty piece between the two, dropped here
    // along with blank lines. Logged line numbers therefore count non-empty lines only.
    for (std::string& line : Split(text, "\r\n"))
        if (!line.empty()) lines.push_back(std::move(line));
    size_t width = arrayLength > 0 ? size_t(arrayLength) : 0;
    std::vector<std::vector<int>> grid(lines.size(), std::vector<int>(width, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> fields = Split(lines[i], "\t");
        if (fields.size() != width) Debug::Log("Misforned input on line " + std::to_string(i + 1));
        // Extra fields are ignored, and cells beyond a short line keep their 0.
        for (size_t j = 0; j < std::min(fields.size(), width); ++j) grid[i][j] = ParseCell(fields[j]);
    }
    return grid;
}

std::vector<std::vector<int>> MyUtilities::ParseFile(const std::string& filename, int arrayLength) {
    std::optional<std::string> text = Resources::LoadText(filename);
    if (!text) {
        Debug::LogWarning("ParseFile: no resource " + filename);
        return {};
    }
    return ParseText(*text, arrayLength);
}

bool MyUtilities::isErrorImage(const Texture2D* tex) {
    // Every property has to match, and a null texture gives false.
    return tex && tex->name.empty() && tex->width == 8 && tex->height == 8 &&
           tex->filterMode == Texture2D::FilterMode::Bilinear && tex->anisoLevel == 1 &&
           tex->wrapMode == Texture2D::WrapMode::Repeat && tex->mipMapBias == 0;
}
