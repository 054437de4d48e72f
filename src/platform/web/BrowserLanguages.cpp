// The browser's languages, as the page's visitor set them: navigator.languages, most wanted
// first ("pt-BR", "pt", "en-US"), or navigator.language alone in an older browser.
#include <emscripten.h>

#include <string>
#include <vector>

#include "platform/Language.h"

// Writes the list, comma-separated, into out (size bytes with its NUL); returns the bytes the
// whole list needs, so a longer one can be asked for again.
// clang-format off
EM_JS(int, bp_browser_languages, (char* out, int size), {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages
                                                                   : [navigator.language || ""];
    var text = Array.prototype.join.call(list, ",");
    stringToUTF8(text, out, size);
    return lengthBytesUTF8(text) + 1;
});
// clang-format on

std::vector<std::string> Language::SystemPreferences() {
    std::string text(256, '\0');
    int needed = bp_browser_languages(text.data(), int(text.size()));
    if (needed > int(text.size()) && needed < 65536) {
        text.assign(size_t(needed), '\0');
        bp_browser_languages(text.data(), int(text.size()));
    }
    text.resize(text.find('\0'));
    std::vector<std::string> languages;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) languages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return languages;
}
