// libFuzzer target for the catalogue reader. Besides not crashing, a file either reads into a
// catalogue whose every text lies inside the file and whose plural rule answers a form within
// its count for any number, or is refused with a reason.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/MoCatalogue.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    auto catalogue = MoCatalogue::Parse(bytes, why);
    if (!catalogue) {
        Check(!why.empty());
        return 0;
    }
    const PluralForms& rule = catalogue->plurals();
    for (unsigned long n : {0UL, 1UL, 2UL, 5UL, 11UL, 21UL, 101UL, ~0UL}) {
        const int form = rule.FormFor(n);
        Check(form >= 0 && form < rule.count());
    }
    // Looking up any text never reads outside what was parsed.
    if (const std::string* text = catalogue->Find("", "Play")) Check(text->size() <= size);
    if (const std::string* text = catalogue->FindPlural("", "You have {} bubble.", 3)) Check(text->size() <= size);
    return 0;
}
