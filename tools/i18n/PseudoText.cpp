// The pseudo-language's text for one English text (standard input to standard output), as
// msgfilter hands each message over: every letter accented and every line 40 % longer, so that
// a screen drawn in it shows at once which texts were never translated (they stay plain ASCII)
// and which would not fit a longer language. "{}" (where a number goes) is kept as it is.
#include <cmath>
#include <iostream>
#include <iterator>
#include <string>

namespace {

// A look-alike of each ASCII letter from the Latin-1 and Latin Extended-A blocks, which the
// game's font covers; letters without one stay as they are.
const char* Accented(char c) {
    static const char* const lower[26] = {"á", "b", "ç", "ð", "é", "f", "ĝ", "ĥ", "î", "ĵ", "ķ", "ļ", "m",
                                          "ñ", "ö", "þ", "q", "ŕ", "š", "ţ", "û", "v", "ŵ", "x", "ý", "ž"};
    static const char* const upper[26] = {"Å", "B", "Ç", "Ð", "É", "F", "Ĝ", "Ĥ", "Î", "Ĵ", "Ķ", "Ļ", "M",
                                          "Ñ", "Ö", "Þ", "Q", "Ŕ", "Š", "Ţ", "Û", "V", "Ŵ", "X", "Ý", "Ž"};
    if (c >= 'a' && c <= 'z') return lower[c - 'a'];
    if (c >= 'A' && c <= 'Z') return upper[c - 'A'];
    return nullptr;
}

std::string PseudoLine(const std::string& line) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c & 0xc0) != 0x80) ++characters;
        if (line.compare(i, 2, "{}") == 0) {
            out += "{}";
            ++i;
            ++characters;
            continue;
        }
        const char* look = Accented(line[i]);
        out += look ? look : std::string(1, line[i]);
    }
    if (characters == 0) return out;
    // Filler of accented words, as long as 40 % of the line.
    static const std::string filler[] = {"ļ", "ö", "ñ", "ĝ", "é", "ŕ", " ", "ţ", "é", "š", "ţ", " "};
    const size_t extra = size_t(std::lround(characters * 0.4));
    out += ' ';
    for (size_t k = 1; k < extra; ++k) out += filler[(k - 1) % std::size(filler)];
    return out;
}

}  // namespace

int main() {
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::string out;
    for (size_t start = 0;;) {
        size_t end = text.find('\n', start);
        out += PseudoLine(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        out += '\n';
        start = end + 1;
    }
    std::cout << out;
    return 0;
}
