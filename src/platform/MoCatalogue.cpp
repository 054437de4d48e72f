/*
 * Reads a compiled gettext catalogue from memory into a map from message to translations, and
 * answers lookups from it. Parse checks the header, then walks the two string tables in step,
 * taking the charset and plural rule from the entry with the empty original. One bad entry rejects
 * the whole file, with the reason in why. Find and FindPlural build their keys as the file stores
 * them and give null where there is no translation.
 */
#include "platform/MoCatalogue.h"

#include <cstdint>

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr char kContextEnd = '\x04';  // msgfmt joins a context and its text with EOT

// A bounds-checked view of the file. It copies nothing, so the strings it returns are valid only
// as long as the bytes are.
struct Reader {
    std::string_view bytes;
    bool swapped = false;

    std::optional<uint32_t> Word(size_t at) const {
        // The first test keeps the subtraction from wrapping below zero when at lies past the end.
        if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
        uint32_t b[4];
        // Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended and
        // spoil the word.
        for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(bytes[at + size_t(i)]);
        return swapped ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3])
                       : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
    }
    // The string of table entry i (length, then offset), which must end with a NUL.
    std::optional<std::string_view> String(uint32_t table, uint32_t i) const {
        // Table entries are 8 bytes each: entry 3 of a table at 28 has its length at 52 and its
        // offset at 56. The sums are made in size_t because both numbers come from the file and
        // could wrap in 32 bits.
        auto length = Word(size_t(table) + size_t(i) * 8);
        auto offset = Word(size_t(table) + size_t(i) * 8 + 4);
        if (!length || !offset) return std::nullopt;
        // The <= leaves room for the closing NUL: offset 100 and length 5 need at least 106 bytes.
        if (*offset > bytes.size() || bytes.size() - *offset <= *length) return std::nullopt;
        if (bytes[size_t(*offset) + *length] != '\0') return std::nullopt;
        return bytes.substr(*offset, *length);
    }
};

bool ValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0xe2 means 2. A continuation byte in the
        // lead's place gives -1 and is refused.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        // 0xc0 and 0xc1 could only spell ASCII in two bytes, so they are refused; the last test
        // catches a character cut off by the end of the text.
        if (extra < 0 || (extra == 1 && c < 0xc2) || text.size() - i <= size_t(extra)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + size_t(k)]) & 0xc0) != 0x80) return false;
        i += size_t(extra) + 1;
    }
    return true;
}

std::vector<std::string> SplitAtNul(std::string_view text) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t end = text.find('\0', start);
        // For the last part end is npos, and substr cuts the oversized count to what is left. An
        // empty text gives one empty part, so the result is never empty.
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The value of one "Name: value" line of the header entry.
std::string_view HeaderField(std::string_view header, std::string_view name) {
    for (size_t start = 0; start < header.size();) {
        size_t end = header.find('\n', start);
        std::string_view line = header.substr(start, end == std::string_view::npos ? end : end - start);
        // The colon must follow the name directly, so a longer field name that starts the same way
        // does not match. The value keeps any space after the colon.
        if (line.size() > name.size() && line.substr(0, name.size()) == name && line[name.size()] == ':')
            return line.substr(name.size() + 1);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

}  // namespace

// An empty context gives the bare msgid, so a text without context and the same text with one are
// separate entries.
std::string MoCatalogue::Key(std::string_view context, std::string_view msgid) {
    std::string key;
    if (!context.empty()) {
        key.reserve(context.size() + 1 + msgid.size());
        key.append(context);
        key += kContextEnd;
    }
    key.append(msgid);
    return key;
}

std::optional<MoCatalogue> MoCatalogue::Parse(std::string_view bytes, std::string& why) {
    if (bytes.size() > MAX_BYTES) {
        why = "it is larger than " + std::to_string(MAX_BYTES / (1024 * 1024)) + " MB";
        return std::nullopt;
    }
    Reader in{bytes};
    auto magic = in.Word(0);
    if (magic && *magic != kMagic) {
        // The first read assumes little-endian; if the magic does not match, it is tried once more
        // as big-endian. The flag stays set, so the later reads use the order that matched.
        in.swapped = true;
        magic = in.Word(0);
    }
    if (!magic || *magic != kMagic) {
        why = "it is not a compiled catalogue (no .mo magic number)";
        return std::nullopt;
    }
    auto revision = in.Word(4);
    auto count = in.Word(8);
    auto originals = in.Word(12);
    auto translations = in.Word(16);
    if (!revision || !count || !originals || !translations) {
        why = "its header is cut short";
        return std::nullopt;
    }
    // The upper 16 bits hold the major revision: 0 and 1 are accepted, with any minor revision in
    // the lower bits.
    if ((*revision >> 16) > 1) {
        why = "its format revision " + std::to_string(*revision >> 16) + " is unknown";
        return std::nullopt;
    }
    // Each entry needs 16 bytes of tables: a count beyond that is a damaged header.
    if (*count > bytes.size() / 16) {
        why = "it claims more texts than it can hold";
        return std::nullopt;
    }
    MoCatalogue catalogue;
    bool sawHeader = false;
    for (uint32_t i = 0; i < *count; ++i) {
        auto original = in.String(*originals, i);
        auto translated = in.String(*translations, i);
        if (!original || !translated) {
            why =
                "text " + std::to_string(i + 1) + " of " + std::to_string(*count) + " lies outside the file";
            return std::nullopt;
        }
        if (!ValidUtf8(*original) || !ValidUtf8(*translated)) {
            why = "text " + std::to_string(i + 1) + " is not UTF-8";
            return std::nullopt;
        }
        if (original->empty()) {
            sawHeader = true;
            std::string_view type = HeaderField(*translated, "Content-Type");
            // A header without a Content-Type passes; one that names another charset is refused.
            if (!type.empty() && type.find("charset=UTF-8") == std::string_view::npos &&
                type.find("charset=utf-8") == std::string_view::npos) {
                why = "it is not in UTF-8 (" + std::string(type) + ")";
                return std::nullopt;
            }
            // Without this field plurals_ keeps its default rule.
            if (std::string_view rule = HeaderField(*translated, "Plural-Forms"); !rule.empty()) {
                std::string ruleWhy;
                auto plurals = PluralForms::Parse(rule, ruleWhy);
                if (!plurals) {
                    why = ruleWhy;
                    return std::nullopt;
                }
                catalogue.plurals_ = *plurals;
            }
            continue;
        }
        // "msgid\0msgid_plural": the singular is the key.
        std::string_view msgid = original->substr(0, original->find('\0'));
        // The msgid still has its context and EOT in front, the form Key builds. Empty
        // translations are stored too, and the lookups treat them as missing.
        catalogue.entries_[std::string(msgid)] = SplitAtNul(*translated);
    }
    // A catalogue with no entries at all is accepted without a header.
    if (!sawHeader && *count > 0) {
        why = "it has no header entry";
        return std::nullopt;
    }
    return catalogue;
}

const std::string* MoCatalogue::Find(std::string_view context, std::string_view msgid) const {
    auto it = entries_.find(Key(context, msgid));
    // An empty translation counts as none, so the caller gets null rather than a blank text. The
    // pointer returned otherwise leads into this catalogue and must not outlive it.
    if (it == entries_.end() || it->second.empty() || it->second[0].empty()) return nullptr;
    return &it->second[0];
}

const std::string* MoCatalogue::FindPlural(std::string_view context, std::string_view msgid,
                                           unsigned long n) const {
    auto it = entries_.find(Key(context, msgid));
    if (it == entries_.end()) return nullptr;
    // The catalogue's rule turns n into an index: with "n != 1", 1 gives form 0 and 5 gives form
    // 1. An entry with fewer forms than the rule asks for gives null.
    size_t form = size_t(plurals_.FormFor(n));
    if (form >= it->second.size() || it->second[form].empty()) return nullptr;
    return &it->second[form];
}
