// FloatText for the browser build, whose C++ library (libc++ 14) has no floating-point
// from_chars and to_chars: the same grammar and the same shortest form, through strtof and
// snprintf in the "C" locale the browser build always runs in.
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/FloatText.h"

namespace FloatText {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// What from_chars accepts in its general format: [-] then inf, infinity, nan, nan(chars), or
// digits with an optional point and an optional exponent (at least one digit before it).
bool Wellformed(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    if (text.empty()) return false;
    if (StartsWithNoCase(text, "inf"))
        return text.size() == 3 || (text.size() == 8 && StartsWithNoCase(text, "infinity"));
    if (StartsWithNoCase(text, "nan")) {
        if (text.size() == 3) return true;
        if (text[3] != '(' || text.back() != ')') return false;
        for (char c : text.substr(4, text.size() - 5))
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        return true;
    }
    size_t i = 0, digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t expDigits = 0;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j, ++expDigits;
        // from_chars stops before an exponent without digits; the text then does not end there.
        if (expDigits == 0) return false;
        i = j;
    }
    return i == text.size();
}

}  // namespace

std::optional<float> Parse(std::string_view text) {
    if (!Wellformed(text)) return std::nullopt;
    std::string copy(text);
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (errno == ERANGE && std::isinf(value)) return std::nullopt;
    return value;
}

std::string Format(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char scientific[64] = "0", fixed[64] = "0";
    // The fewest significant digits that read back as the same float...
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        if (std::strtof(scientific, nullptr) == value) {
            // ...written plainly or with an exponent, whichever is shorter (plainly on a tie).
            int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
            int decimals = std::max(0, digits - 1 - exponent);
            std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
            break;
        }
    }
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

}  // namespace FloatText
