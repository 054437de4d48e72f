/*
 * Checks the one-line text form of a typed preferences table, in which " ; " parts the entries and
 * " : " parts key, value and type name. The tests climb from escaping and single values to whole
 * tables, where Deserialize must undo Serialize. For damaged text they compare the surviving
 * table, the logged messages and the count of lost entries. The rest covers line endings, the byte
 * order mark and UTF-8.
 */
#include "data/PlayerPrefsFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Debug.h"

namespace Fmt = Utilities::PrefsFormat;

namespace {

TEST(PlayerPrefsFormat, EscapeAndUnescape) {
    EXPECT_EQ(Fmt::Escape("a:b;c\\d"), "a\\:b\\;c\\\\d");
    EXPECT_EQ(Fmt::Unescape("a\\:b\\;c\\\\d"), "a:b;c\\d");
    for (const char* text :
         {"", "\\", "\\\\", "\\;", ";\\", "\\:\\;", " ; ", " : ", "\\ ; \\", ";;::\\\\;"}) {
        std::string escaped = Fmt::Escape(text);
        EXPECT_EQ(Fmt::Unescape(escaped), text) << text;
        // A separator is recognised with its blanks, so that sequence must not survive inside a
        // field: " ; " turns into " \; ", where a backslash precedes the semicolon.
        EXPECT_EQ(escaped.find(" ; "), std::string::npos) << escaped;
        EXPECT_EQ(escaped.find(" : "), std::string::npos) << escaped;
    }
}

TEST(PlayerPrefsFormat, ParsesTheFiveTypes) {
    struct Case {
        const char* text;
        const char* type;
        // Empty means the text was refused for a known type; an unlisted type name is no failure
        // and yields an UnknownValue with text and type.
        std::optional<Fmt::Value> expected;
    };
    // 2147483647 is the largest int32, so one more is refused instead of wrapping. 1e50 exceeds
    // the float maximum of about 3.4e38 and is refused instead of becoming infinity.
    const Case cases[] = {
        {"hello : world", "System.String", Fmt::Value(std::string("hello : world"))},
        {"-5", "System.Int32", Fmt::Value(int32_t(-5))},
        {"+7", "System.Int32", Fmt::Value(int32_t(7))},
        {"2147483647", "System.Int32", Fmt::Value(int32_t(2147483647))},
        {"2147483648", "System.Int32", std::nullopt},
        {"1.5", "System.Int32", std::nullopt},
        {"", "System.Int32", std::nullopt},
        {"+-1", "System.Int32", std::nullopt},
        // Blanks around a number or truth value are allowed, as other writers of the format put them.
        {" 1", "System.Int32", Fmt::Value(int32_t(1))},
        {" 25 \t", "System.Int64", Fmt::Value(int64_t(25))},
        {"   ", "System.Int32", std::nullopt},
        {" true ", "System.Boolean", Fmt::Value(true)},
        {"TRUE", "System.Boolean", Fmt::Value(true)},
        {"fAlSe", "System.Boolean", Fmt::Value(false)},
        {"1", "System.Boolean", std::nullopt},
        {"-9223372036854775808", "System.Int64", Fmt::Value(std::numeric_limits<int64_t>::min())},
        {"0.25", "System.Single", Fmt::Value(0.25f)},
        {"1e50", "System.Single", std::nullopt},
        {"abc", "System.Single", std::nullopt},
        {"x", "System.Decimal", Fmt::Value(Fmt::UnknownValue{"x", "System.Decimal"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fmt::Parse(c.text, c.type), c.expected) << c.text << " as " << c.type;
    }
}

TEST(PlayerPrefsFormat, FloatTextReadsBackExactly) {
    // 0.1f and a third need up to nine significant digits to come back exactly; 1e-45f lands on
    // the smallest subnormal, and 16777217 is 2^24 + 1, which a float rounds to 16777216.
    const float values[] = {0.1f,
                            -0.0f,
                            1.0f / 3.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            16777217.0f,
                            std::numeric_limits<float>::infinity()};
    for (float v : values) {
        auto parsed = Fmt::Parse(Fmt::TextForm(Fmt::Value(v)), "System.Single");
        ASSERT_TRUE(parsed) << Fmt::TextForm(Fmt::Value(v));
        float back = std::get<float>(*parsed);
        EXPECT_EQ(back, v);
        // -0.0f equals 0.0f under ==, so a lost sign shows up here alone.
        EXPECT_EQ(std::signbit(back), std::signbit(v));
    }
}

TEST(PlayerPrefsFormat, SerializeThenDeserializeGivesTheSameTable) {
    Fmt::Table table = {{"Coin", int32_t(25)},
                        {"Rated", true},
                        {"a:b;c\\d", std::string(" ; : ")},
                        {"", std::string("")},
                        {"f", 0.5f},
                        {"l", int64_t(-1)},
                        {"u", Fmt::UnknownValue{"12.5", "System.Decimal"}}};
    std::string text = Fmt::Serialize(table);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Fmt::Deserialize(text), table) << text;
    EXPECT_EQ(Fmt::Serialize({}), "");
}

TEST(PlayerPrefsFormat, LinesItDidNotWriteAreSkippedWithAWarning) {
    Debug::Capture log;
    // The entry with four fields still counts as an occurrence of A, so the next one is a
    // duplicate and its 2 wins. B stays in the table although its type is logged as an error.
    Fmt::Table table = Fmt::Deserialize(
        "only two : fields ; lonely ; Coin : x : System.Int32 ; A : 1 : System.Int32 : extra ; "
        "A : 2 : System.Int32 ; B : v : Weird.Type");
    EXPECT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("A"), Fmt::Value(int32_t(2)));
    EXPECT_EQ(table.at("B"), Fmt::Value(Fmt::UnknownValue{"v", "Weird.Type"}));
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "skipped an entry with 2 fields"));
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "skipped an entry with 1 field"));
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "\"x\" is not a valid System.Int32"));
    EXPECT_TRUE(
        log.contains(Debug::Level::Warning, "PlayerPrefs::Deserialize() parameterContent has 4 elements"));
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "\"A\" occurs more than once"));
    EXPECT_TRUE(log.contains(Debug::Level::Error, "Unsupported type: Weird.Type"));
}

TEST(PlayerPrefsFormat, DeserializeCountsTheEntriesAWriteBackWouldLose) {
    // A duplicate key costs one entry, since a table holds one value per key. The flipped
    // separator merges two entries into one of six fields, which counts once.
    const std::pair<const char*, size_t> cases[] = {
        {"Coin : 25 : System.Int32 ; Rated : True : System.Boolean", 0},
        {"Coin : 25 : System.Int32 ; ; Gems : 1.5 : Odd.Type\r", 0},  // nothing dropped
        {"Coin : 25 : System.Int32 ; Rated : True", 1},
        {"Coin : 2x5 : System.Int32 ; Rated : True : System.Boolean", 1},
        {"Coin : 25 : System.Int32 ; Coin : 26 : System.Int32", 1},
        {"Coin : 25 : System.Int32 : Rated : True : System.Boolean", 1},  // a flipped ";"
        {"Coin : 25 : System Int32", 1},  // an unknown type that cannot be written back
        {"garbage", 1},
        {"a ; b ; c : d", 3},
    };
    for (const auto& [text, lost] : cases) {
        // Starts at a number no row expects, so a call that leaves the count unset fails even
        // where 0 is right.
        size_t unreadable = 99;
        Fmt::Deserialize(text, &unreadable);
        EXPECT_EQ(unreadable, lost) << text;
    }
}

TEST(PlayerPrefsFormat, AnUnknownTypeThatWouldBreakTheFormatIsNotWrittenBack) {
    Debug::Capture log;
    Fmt::Table table = {{"k", Fmt::UnknownValue{"v", "X ;"}}, {"Coin", int32_t(1)}};
    EXPECT_EQ(Fmt::Serialize(table), "Coin : 1 : System.Int32");
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "not writing back \"k\""));
}

TEST(PlayerPrefsFormat, TrailingLineFeedAndByteOrderMark) {
    // At most one line ending goes, "\n" or "\r\n"; a carriage return without a line feed after it
    // stays, and "a\n\n" keeps its first line feed.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a\n", "a"},       {"a\r\n", "a"}, {"a\r", "a\r"}, {"a\n\n", "a\n"},
        {"a\n\r", "a\n\r"}, {"\r\n", ""},   {"", ""}};
    for (auto [in, out] : cases) EXPECT_EQ(Fmt::TrimTrailingLineFeed(in), out);
    // The "x" also ends the hex escape; a letter from a to f there would be read as part of the
    // last byte.
    EXPECT_EQ(Fmt::SkipByteOrderMark("\xEF\xBB\xBFx"), "x");
    EXPECT_EQ(Fmt::SkipByteOrderMark("\xEF\xBBx"), "\xEF\xBBx");
}

TEST(PlayerPrefsFormat, Utf8Check) {
    EXPECT_TRUE(Fmt::IsValidUtf8("plain é 猫 🐾"));
    // In order: a byte UTF-8 does not use, a lead byte cut short, an overlong "/", the surrogate
    // U+D800, U+110000 just past the last code point, and a continuation byte with no lead.
    for (const char* bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "a\x80"}) {
        EXPECT_FALSE(Fmt::IsValidUtf8(bad)) << bad;
    }
}

}  // namespace
