#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

// The text form of the preference table: entries joined by " ; ", each entry
// "key : value : type" with key and value escaped. Kept apart from the store so the
// parser can be tested and fuzzed without touching any file.
namespace Utilities::PrefsFormat {

// An entry whose type name this build does not know. It has no value for the getters, but
// it is written back as it was read so a file from a newer build loses nothing.
struct UnknownValue {
    std::string text;  // un-escaped value text
    std::string typeName;
    bool operator==(const UnknownValue&) const = default;
};

using Value = std::variant<std::string, int32_t, bool, float, int64_t, UnknownValue>;
using Table = std::unordered_map<std::string, Value>;

inline constexpr std::string_view PARAMETERS_SEPERATOR = ";";
inline constexpr std::string_view KEY_VALUE_SEPERATOR = ":";

// "\" is doubled, then ";" and ":" get a "\" in front.
std::string Escape(std::string_view text);
// The reverse, in the reverse order.
std::string Unescape(std::string_view text);

// "System.String", "System.Int32", "System.Boolean", "System.Single", "System.Int64", or
// the type name read for an unknown entry.
std::string TypeName(const Value& value);
// The value as written in the file: decimal numbers, True/False, floats in the shortest form
// that reads back exactly.
std::string TextForm(const Value& value);
// Converts a value text for a type name. Unknown type names give an UnknownValue; nullopt
// when the type is known but the text does not convert (e.g. "abc" as System.Int32).
std::optional<Value> Parse(std::string_view text, std::string_view typeName);

std::string Serialize(const Table& table);
// Never fails: entries it cannot use are skipped with a warning in the log. When `unreadable`
// is given it receives the number of entries that were not read whole (skipped, cut to three
// fields, repeated, or of a type that cannot be written back), i.e. what writing the table
// back would lose.
Table Deserialize(std::string_view text, size_t* unreadable = nullptr);

// A UTF-8 byte-order mark at the start is skipped.
std::string_view SkipByteOrderMark(std::string_view text);
// One trailing line feed goes, and then a carriage return before it; a lone carriage
// return stays.
std::string_view TrimTrailingLineFeed(std::string_view text);
bool IsValidUtf8(std::string_view text);

}  // namespace Utilities::PrefsFormat
