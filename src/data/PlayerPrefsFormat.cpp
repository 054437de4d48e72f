/*
 * Turns a preference table into text and back, keeping no state between calls. Serialize takes the
 * text form of each value, escapes it together with its key and joins the fields. Deserialize
 * works the other way round: it splits first, unescapes the key and value next, and then lets
 * Parse choose the conversion by type name. Entries that cannot be used are logged and counted
 * rather than stopping the read. The functions at the end work on the raw text as a whole, before
 * it is split.
 */
#include "data/PlayerPrefsFormat.h"

#include <charconv>
#include <vector>

#include "platform/Debug.h"
#include "platform/FloatText.h"

namespace Utilities::PrefsFormat {
namespace {

// Escape puts a backslash directly before every ";" and ":", so neither join can occur inside a
// written key or value: "a ; b" is stored as "a \; b", which holds no " ; ".
constexpr std::string_view kEntryJoin = " ; ";
constexpr std::string_view kFieldJoin = " : ";
constexpr std::string_view kSeperators[2] = {PARAMETERS_SEPERATOR, KEY_VALUE_SEPERATOR};

// These names are part of the file format. Parse compares them exactly, letter case and blanks
// included, so changing one turns the entries of existing files into unknown ones.
constexpr std::string_view kString = "System.String";
constexpr std::string_view kInt = "System.Int32";
constexpr std::string_view kBool = "System.Boolean";
constexpr std::string_view kFloat = "System.Single";
constexpr std::string_view kLong = "System.Int64";

// Left to right, non-overlapping, like a plain "replace all".
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // Continuing behind the match means replaced text is never searched again. It also means
        // "from" must not be empty, or the loop would not advance.
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

// The parts are views into the given text, which must outlive them. With dropEmpty off there is at
// least one part, even for an empty text; the separator must not be empty.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string_view> parts;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(separator, pos);
        std::string_view part =
            text.substr(pos, hit == std::string_view::npos ? std::string_view::npos : hit - pos);
        if (!dropEmpty || !part.empty()) parts.push_back(part);
        if (hit == std::string_view::npos) break;
        pos = hit + separator.size();
    }
    return parts;
}

// Foreign files can hold anything; keep log lines short and free of control bytes.
std::string Printable(std::string_view text) {
    // The limit counts input bytes, not output: a control byte or one from 0x7f up becomes four
    // characters, such as "\x07", so the result can be longer than 80.
    constexpr size_t kMax = 80;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c >= 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
    if (text.size() > kMax) out += "...";
    return out;
}

// Accepts one optional leading "+" (not "+-"), which from_chars does not.
std::string_view SkipPlus(std::string_view text, bool& ok) {
    ok = true;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A "+" with nothing behind it is refused here. A second one, as in "++5", passes this
        // check but is then refused by from_chars.
        ok = !text.empty() && text.front() != '-';
    }
    return text;
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    bool ok = false;
    text = SkipPlus(text, ok);
    if (!ok) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up and the number must fit T: "12abc" stops early and
    // "2147483648" is out of range for int32_t, so both give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Text made only of blanks becomes empty, which the integer and truth value conversions then
// refuse.
std::string_view TrimWhiteSpace(std::string_view text) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<float> ParseFloat(std::string_view text) {
    bool ok = false;
    text = SkipPlus(text, ok);
    if (!ok) return std::nullopt;
    return FloatText::Parse(text);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded, so the result does not depend on the locale.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// An unknown entry is written back only when its type name cannot form a separator with
// the blanks around it; otherwise it would break the entries next to it.
bool SafeToWriteBack(const UnknownValue& unknown) {
    return unknown.typeName.find_first_of(" ;:") == std::string::npos;
}

}  // namespace

std::string Escape(std::string_view text) {
    // Backslashes are doubled before the separators get theirs; the other way round the added ones
    // would be doubled too. For example a\;b becomes a\\;b and then a\\\;b.
    std::string out = ReplaceAll(text, "\\", "\\\\");
    for (std::string_view sep : kSeperators) out = ReplaceAll(out, sep, "\\" + std::string(sep));
    return out;
}

std::string Unescape(std::string_view text) {
    std::string out(text);
    // Each separator loses just the one backslash in front of it, then the remaining pairs are
    // halved: a\\\;b becomes a\\;b and then a\;b, the text Escape started from.
    for (std::string_view sep : kSeperators) out = ReplaceAll(out, "\\" + std::string(sep), sep);
    return ReplaceAll(out, "\\\\", "\\");
}

std::string TypeName(const Value& value) {
    // The numbers are the positions of the types in the Value variant, so reordering or inserting
    // a type there means changing these cases as well.
    switch (value.index()) {
        case 0:
            return std::string(kString);
        case 1:
            return std::string(kInt);
        case 2:
            return std::string(kBool);
        case 3:
            return std::string(kFloat);
        case 4:
            return std::string(kLong);
        default:
            return std::get<UnknownValue>(value).typeName;
    }
}

// The text is not escaped yet; Serialize does that. For an unknown entry it is the value text as
// read, so it goes back unchanged.
std::string TextForm(const Value& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto* b = std::get_if<bool>(&value)) return *b ? "True" : "False";
    if (auto* l = std::get_if<int64_t>(&value)) return std::to_string(*l);
    if (auto* f = std::get_if<float>(&value)) return FloatText::Format(*f);
    return std::get<UnknownValue>(value).text;
}

// Strings and unknown types keep the raw text with its blanks. An empty result tells Deserialize
// to drop the entry, while an unknown type name is still a usable result.
std::optional<Value> Parse(std::string_view raw, std::string_view typeName) {
    if (typeName == kString) return Value(std::string(raw));
    // White space around a number or a truth value is allowed, as the usual conversions of
    // these types (which other tools write such files with) allow it.
    std::string_view text = TrimWhiteSpace(raw);
    if (typeName == kInt) {
        if (auto v = ParseInteger<int32_t>(text)) return Value(*v);
        return std::nullopt;
    }
    if (typeName == kLong) {
        if (auto v = ParseInteger<int64_t>(text)) return Value(*v);
        return std::nullopt;
    }
    if (typeName == kBool) {
        if (EqualsIgnoreCase(text, "true")) return Value(true);
        if (EqualsIgnoreCase(text, "false")) return Value(false);
        return std::nullopt;
    }
    if (typeName == kFloat) {
        if (auto v = ParseFloat(text)) return Value(*v);
        return std::nullopt;
    }
    return Value(UnknownValue{std::string(raw), std::string(typeName)});
}

// The table is unordered, so the order of entries in the text is not fixed and may differ between
// two writes of the same content.
std::string Serialize(const Table& table) {
    std::string out;
    for (const auto& [key, value] : table) {
        if (auto* unknown = std::get_if<UnknownValue>(&value); unknown && !SafeToWriteBack(*unknown)) {
            Debug::LogWarning("PlayerPrefs: not writing back \"" + Printable(key) +
                              "\" of the unusable type \"" + Printable(unknown->typeName) + "\"");
            continue;
        }
        // The join is added only once an entry is certain to follow, so a skipped one leaves no
        // empty piece behind.
        if (!out.empty()) out += kEntryJoin;
        out += Escape(key);
        out += kFieldJoin;
        out += Escape(TextForm(value));
        out += kFieldJoin;
        // The type name is written without escaping, which is why SafeToWriteBack has to refuse
        // names with a blank, ";" or ":".
        out += TypeName(value);
    }
    return out;
}

Table Deserialize(std::string_view text, size_t* unreadable) {
    Table table;
    size_t lost = 0;
    // Empty pieces are dropped without being counted, so an empty text gives an empty table and no
    // losses.
    for (std::string_view piece : Split(text, kEntryJoin, true)) {
        // Empty fields are kept here, because an empty string value is valid: "k :  :
        // System.String" has three fields, the middle one empty.
        std::vector<std::string_view> parts = Split(piece, kFieldJoin, false);
        if (parts.size() < 3) {
            ++lost;
            Debug::LogWarning("PlayerPrefs: skipped an entry with " + std::to_string(parts.size()) +
                              (parts.size() == 1 ? " field: \"" : " fields: \"") + Printable(piece) + "\"");
            continue;
        }
        // Fields past the third would not be written back.
        bool whole = parts.size() == 3;
        if (!whole) {
            Debug::LogWarning("PlayerPrefs::Deserialize() parameterContent has " +
                              std::to_string(parts.size()) + " elements");
        }
        // Unescaping has to wait until after both splits; done earlier, a " ; " or " : " inside a
        // value would be taken for a join.
        std::string key = Unescape(parts[0]);
        std::string valueText = Unescape(parts[1]);
        std::optional<Value> value = Parse(valueText, parts[2]);
        if (!value) {
            ++lost;
            Debug::LogWarning("PlayerPrefs: skipped \"" + Printable(key) + "\": \"" + Printable(valueText) +
                              "\" is not a valid " + std::string(parts[2]));
            continue;
        }
        if (auto* unknown = std::get_if<UnknownValue>(&*value)) {
            Debug::LogError("Unsupported type: " + Printable(parts[2]));
            // An unknown type alone is no loss, since the entry can be written back. It counts
            // only when its name rules that out.
            whole = whole && SafeToWriteBack(*unknown);
        }
        // The last entry wins: with "Coin : 5 : System.Int32 ; Coin : 7 : System.Int32" the table
        // holds 7 and one loss is counted. The key may have been moved away by this call, so the
        // warning below uses the one in the table.
        auto [it, inserted] = table.insert_or_assign(std::move(key), std::move(*value));
        if (!inserted) {
            whole = false;  // the earlier entry is gone
            Debug::LogWarning("PlayerPrefs: \"" + Printable(it->first) +
                              "\" occurs more than once; the last entry is used");
        }
        // An entry adds at most one to the count, even when it has extra fields and also repeats a
        // key.
        if (!whole) ++lost;
    }
    if (unreadable) *unreadable = lost;
    return table;
}

std::string_view SkipByteOrderMark(std::string_view text) {
    // A text shorter than three bytes is simply compared as it is, since substr stops at the end.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

// Matters because type names are compared exactly: a line feed left at the end of the text would
// become part of the last entry's type name. Only one line end goes, so "a\n\n" keeps its first.
std::string_view TrimTrailingLineFeed(std::string_view text) {
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    }
    return text;
}

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // refused without reading past the text.
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The table, indexed by sequence length, gives the smallest code point that needs that
        // many bytes. C0 80 decodes to 0, below 0x80, and is refused as overlong; surrogates and
        // values above 0x10FFFF are refused too.
        if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

}  // namespace Utilities::PrefsFormat
