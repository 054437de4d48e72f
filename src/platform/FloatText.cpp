/*
 * Converts floats to and from text with charconv, and turns a failed conversion into nothing on
 * reading and into "0" on writing.
 */
#include "platform/FloatText.h"

#include <charconv>
#include <system_error>

namespace FloatText {

std::optional<float> Parse(std::string_view text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5x" converts to 1.5 but stops at the x, so it is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Format(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace FloatText
