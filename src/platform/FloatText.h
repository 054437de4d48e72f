#pragma once
#include <optional>
#include <string>
#include <string_view>

// Floats as text, the way std::from_chars and std::to_chars have them: the whole text must be
// a number (no spaces, no leading "+"), and the shortest text that reads back as the same float.
// Its own unit because the browser build's C++ library has no floating-point charconv.
namespace FloatText {

std::optional<float> Parse(std::string_view text);
std::string Format(float value);

}  // namespace FloatText
