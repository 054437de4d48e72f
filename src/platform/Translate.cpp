/*
 * Looks texts up in one shared catalogue and falls back to the English passed in, both when no
 * catalogue is set and when it lacks the entry. Fill and WithCount put values into the text
 * afterwards.
 */
#include "Translate.h"

#include "platform/MoCatalogue.h"

namespace {
// One language for the whole application, as the player chose it.
std::unique_ptr<MoCatalogue> current;
}  // namespace

void SetCatalogue(std::unique_ptr<MoCatalogue> catalogue) { current = std::move(catalogue); }

const char* Tr(const char* msgid) { return TrC("", msgid); }

const char* TrC(const char* context, const char* msgid) {
    if (!current) return msgid;
    const std::string* found = current->Find(context, msgid);
    return found ? found->c_str() : msgid;
}

const char* TrN(const char* singular, const char* plural, long n) {
    // Negating as unsigned stays defined even for the most negative long; -1 counts as 1 and so
    // takes the singular in the English fallback.
    const unsigned long count = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    if (current)
        if (const std::string* found = current->FindPlural("", singular, count)) return found->c_str();
    return count == 1 ? singular : plural;
}

std::string WithCount(const char* text, long n) { return Fill(text, std::to_string(n)); }

std::string Fill(const char* text, const std::string& value) {
    std::string result = text;
    // A text without the placeholder comes back unchanged.
    if (size_t at = result.find("{}"); at != std::string::npos) result.replace(at, 2, value);
    return result;
}
