#pragma once
#include <string>

// Puts a value where a text (translated through Tr) has "{}", the mark translators keep.
inline std::string FillIn(std::string text, const std::string& value) {
    if (size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}
