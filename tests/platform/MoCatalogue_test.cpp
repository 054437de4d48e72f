// The game's own catalogue reader against what msgfmt writes: plain texts, contexts, plural
// forms by each language's rule, fuzzy and untranslated entries left out, both byte orders, and
// damaged files refused as a whole (the game then stays English, with a warning).
#include "platform/MoCatalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/Debug.h"
#include "platform/Language.h"
#include "platform/Translate.h"

namespace fs = std::filesystem;

namespace {

// Russian: three forms, the hardest of the shipped languages' rules.
const char* kRussianPo = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n"

msgid "Play"
msgstr "Играть"

msgctxt "menu"
msgid "Play"
msgstr "Начать"

msgid "Two\nlines"
msgstr "Две\nстроки"

msgid "You have {} bubble."
msgid_plural "You have {} bubbles."
msgstr[0] "У тебя {} шар."
msgstr[1] "У тебя {} шара."
msgstr[2] "У тебя {} шаров."

#, fuzzy
msgid "Shop"
msgstr "Магазин"

msgid "Close"
msgstr ""
)";

// Language, its catalogue folder and the installed catalogue are shared by the whole process, so
// the fixture puts them back after each test. Compile turns .po text into .mo bytes through files
// in folder_, and Parsed turns those bytes into a catalogue. Tests that need a damaged file change
// a copy of the bytes in memory.
class MoCatalogueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from overwriting each
        // other's in.po and out.mo.
        folder_ = fs::path(::testing::TempDir()) / ("bp-mo-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Without this, a catalogue installed by one test would go on translating the texts that
        // later tests expect in English.
        SetCatalogue(nullptr);
        Language::SetCatalogueFolder(BP_DEFAULT_LOCALE_FOR_TESTS);
        Language::Use("en");
        fs::remove_all(folder_);
    }
    // msgfmt's own output for the .po text.
    std::string Compile(const std::string& po, const std::string& flags = "") {
        // Each call reuses the same two file names. Earlier results stay valid because the bytes
        // are returned as a string, not read from the file later.
        const fs::path in = folder_ / "in.po", out = folder_ / "out.mo";
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before msgfmt opens it.
        std::ofstream(in) << po;
        const std::string command =
            std::string(BP_MSGFMT) + " " + flags + " -o '" + out.string() + "' '" + in.string() + "'";
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream file(out, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    // A refused catalogue counts as a test failure and prints the reason Parse gave.
    static MoCatalogue Parsed(const std::string& bytes) {
        std::string why;
        auto catalogue = MoCatalogue::Parse(bytes, why);
        EXPECT_TRUE(catalogue) << why;
        return catalogue ? *catalogue : *MoCatalogue::Parse(std::string_view(), why);
    }
    fs::path folder_;
};

TEST_F(MoCatalogueTest, ReadsTextsContextsAndPluralFormsAsMsgfmtWroteThemInEitherByteOrder) {
    // The same checks run on both files, so the reader has to find the byte order from the file
    // itself.
    for (const char* order : {"--endianness=little", "--endianness=big"}) {
        SCOPED_TRACE(order);
        const MoCatalogue mo = Parsed(Compile(kRussianPo, order));
        ASSERT_NE(mo.Find("", "Play"), nullptr);
        EXPECT_EQ(*mo.Find("", "Play"), "Играть");
        EXPECT_EQ(*mo.Find("menu", "Play"), "Начать");
        // An unknown context finds nothing, even though "Play" exists without a context and under
        // "menu".
        EXPECT_EQ(mo.Find("other", "Play"), nullptr);
        EXPECT_EQ(*mo.Find("", "Two\nlines"), "Две\nстроки");
        // msgfmt leaves out what is fuzzy or untranslated: those stay English.
        EXPECT_EQ(mo.Find("", "Shop"), nullptr);
        EXPECT_EQ(mo.Find("", "Close"), nullptr);
        // The numbers sit at the edges of the rule. 111 ends in 1, but 111%100 is 11, so it takes
        // form 2, while 101%100 is 1 and gives form 0. 12 ends in 2, but 12%100 is neither below
        // 10 nor at least 20, so it takes form 2, while 22 takes form 1.
        const std::pair<unsigned long, const char*> counts[] = {
            {1, "шар."},  {2, "шара."},  {4, "шара."},   {5, "шаров."}, {11, "шаров."},  {12, "шаров."},
            {21, "шар."}, {22, "шара."}, {25, "шаров."}, {0, "шаров."}, {111, "шаров."}, {101, "шар."}};
        for (auto [n, ending] : counts) {
            // The lookup goes by the singular text alone, and the form comes back with its {}
            // still unfilled.
            const std::string* form = mo.FindPlural("", "You have {} bubble.", n);
            ASSERT_NE(form, nullptr) << n;
            EXPECT_EQ(*form, std::string("У тебя {} ") + ending) << n;
        }
    }
}

TEST_F(MoCatalogueTest, TheDrawnTextFollowsTheCatalogueAndFallsBackToEnglish) {
    const std::string bytes = Compile(kRussianPo);
    // The unique_ptr hands the catalogue over, and from here Tr, TrC and TrN answer from it.
    SetCatalogue(std::make_unique<MoCatalogue>(Parsed(bytes)));
    EXPECT_STREQ(Tr("Play"), "Играть");
    EXPECT_STREQ(TrC("menu", "Play"), "Начать");
    EXPECT_STREQ(Tr("Shop"), "Shop");
    // TrN picks the form and WithCount then fills in the number: 3%10 is 3 and 3%100 is below 10,
    // so form 1, "шара", is used.
    EXPECT_EQ(WithCount(TrN("You have {} bubble.", "You have {} bubbles.", 3), 3), "У тебя 3 шара.");
    EXPECT_STREQ(TrN("{} star", "{} stars", 5), "{} stars");  // not in the catalogue
    SetCatalogue(nullptr);
    EXPECT_STREQ(Tr("Play"), "Play");
    EXPECT_EQ(WithCount(TrN("You have {} bubble.", "You have {} bubbles.", 1), 1), "You have 1 bubble.");
}

// Each shipped language's rule, as its .po header writes it, against the rule said in words.
TEST(PluralForms, EveryLanguagesRuleGivesItsFormForEveryNumber) {
    struct Case {
        const char* header;
        std::function<int(unsigned long)> expected;
    };
    // The last two rules exercise operators and precedence. In the very last, n=0 makes n - 1 wrap
    // round to the largest unsigned long, which is >= 5, so form 1 is expected; signed arithmetic
    // would give 0.
    const Case cases[] = {
        {"nplurals=2; plural=(n != 1);", [](unsigned long n) { return n == 1 ? 0 : 1; }},
        {"nplurals=2; plural=(n > 1);", [](unsigned long n) { return n > 1 ? 1 : 0; }},
        {"nplurals=1; plural=0;", [](unsigned long) { return 0; }},
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         [](unsigned long n) {
             // Only 1 itself takes form 0 here: 21 gives form 2, whereas the next rule gives 21
             // form 0.
             if (n == 1) return 0;
             return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
         }},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 "
         ": 2);",
         [](unsigned long n) {
             if (n % 10 == 1 && n % 100 != 11) return 0;
             return n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20) ? 1 : 2;
         }},
        {"nplurals=6; plural=n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5;",
         [](unsigned long n) {
             // 0, 1 and 2 have forms of their own, but 102 does not count as 2: 102%100 is 2,
             // below both ranges, so it takes form 5. 103 takes form 3 and 111 form 4.
             if (n <= 2) return int(n);
             return n % 100 >= 3 && n % 100 <= 10 ? 3 : n % 100 >= 11 ? 4 : 5;
         }},
        {"nplurals=2; plural=!(n==1) && !(n<=0) ? 1 : 0 ;", [](unsigned long n) { return n > 1 ? 1 : 0; }},
        {"nplurals=3; plural= (n*2+1)/3 - n%2 == 1 ? 2 : (n - 1 >= 5);",
         [](unsigned long n) { return (n * 2 + 1) / 3 - n % 2 == 1 ? 2 : int(n - 1 >= 5); }},
    };
    for (const Case& c : cases) {
        std::string why;
        auto rule = PluralForms::Parse(c.header, why);
        ASSERT_TRUE(rule) << c.header << ": " << why;
        // Going to 1000 meets each remainder of 10 and of 100 several times. The std::min repeats
        // the cap FormFor applies, though no rule listed here goes past its last form.
        for (unsigned long n = 0; n <= 1000; ++n)
            ASSERT_EQ(rule->FormFor(n), std::min(c.expected(n), rule->count() - 1)) << c.header << " n=" << n;
    }
}

TEST(PluralForms, ARuleThatCannotBeReadIsRefusedWithItsReason) {
    // Each header breaks one thing: a missing part, a count that is no number or too large, a
    // missing operand, bracket or colon, an unknown name, a leftover token, or a number too big
    // for an unsigned long.
    const char* bad[] = {"plural=n != 1;",
                         "nplurals=2;",
                         "nplurals=x; plural=0;",
                         "nplurals=9; plural=0;",
                         "nplurals=2; plural=n ==;",
                         "nplurals=2; plural=(n > 1;",
                         "nplurals=2; plural=n ? 1;",
                         "nplurals=2; plural=k;",
                         "nplurals=2; plural=n 1;",
                         "nplurals=2; plural=99999999999999999999999;"};
    for (const char* header : bad) {
        // Declared inside the loop so that a reason left by the previous header cannot pass for
        // this one's.
        std::string why;
        EXPECT_FALSE(PluralForms::Parse(header, why)) << header;
        EXPECT_FALSE(why.empty()) << header;
    }
    // The brackets balance and the rule means just n, so only the depth of nesting can be the
    // cause of the refusal.
    std::string deep = "nplurals=2; plural=" + std::string(500, '(') + "n" + std::string(500, ')') + ";";
    std::string why;
    EXPECT_FALSE(PluralForms::Parse(deep, why));
    // A rule that answers past the last form gets the last one, never a form that is not there.
    auto wild = PluralForms::Parse("nplurals=2; plural=n*7;", why);
    ASSERT_TRUE(wild);
    // 3*7 is 21, which is capped to 1, the last of two forms.
    EXPECT_EQ(wild->FormFor(3), 1);
    // Dividing by zero is undefined in C++, so the evaluator must handle it itself; here the rule
    // has to come out as form 0.
    EXPECT_EQ(PluralForms::Parse("nplurals=2; plural=n/0 + n%0;", why)->FormFor(4), 0);
}

TEST_F(MoCatalogueTest, ADamagedCatalogueIsRefusedWholeAndTheGameStaysEnglishWithAWarning) {
    const std::string good = Compile(kRussianPo);
    std::string why;
    // Cut anywhere: refused (or, cut inside the padding after the last string, still whole).
    for (size_t length = 0; length < good.size(); ++length) {
        auto cut = MoCatalogue::Parse(std::string_view(good).substr(0, length), why);
        if (!cut) continue;
        // A cut file that is still accepted must read correctly, not merely parse.
        ASSERT_NE(cut->Find("", "Play"), nullptr) << length;
        EXPECT_EQ(*cut->Find("", "Play"), "Играть") << length;
    }
    // Every byte of the tables and header changed: never a crash, never a text outside the file.
    for (size_t at = 0; at < 64 && at < good.size(); ++at)
        for (unsigned char value : {0x00, 0x7f, 0xff}) {
            // A fresh copy each time, so only one byte differs from the good file. The result is
            // ignored because some changes may still leave a readable catalogue.
            std::string bad = good;
            bad[at] = char(value);
            (void)MoCatalogue::Parse(bad, why);
        }
    EXPECT_FALSE(MoCatalogue::Parse("not a catalogue at all", why));
    EXPECT_NE(why.find("not a compiled catalogue"), std::string::npos) << why;
    std::string notUtf8 = good;
    const size_t text = notUtf8.find("Играть");
    // 0xff never occurs in UTF-8. The lengths and offsets stay right, so the refusal must come
    // from checking the text.
    notUtf8[text] = char(0xff);
    EXPECT_FALSE(MoCatalogue::Parse(notUtf8, why));
    std::string badRule = good;
    // Both strings are 12 characters long, so the offsets in the tables still hold and only the
    // plural rule is broken.
    badRule.replace(badRule.find("plural=(n%10"), 12, "plural=(n%%0");
    EXPECT_FALSE(MoCatalogue::Parse(badRule, why));
    EXPECT_NE(why.find("cannot be read"), std::string::npos) << why;

    // The game given such a file: a warning naming it, and English.
    fs::create_directories(folder_ / "de" / "LC_MESSAGES");
    // 40 bytes keep the 28-byte header but cut off the tables, so the file starts like a real
    // catalogue. It lies where Language looks for "de" below the catalogue folder.
    std::ofstream(folder_ / "de" / "LC_MESSAGES" / "bubblepaws.mo", std::ios::binary) << good.substr(0, 40);
    Language::SetCatalogueFolder(folder_.string());
    // Must exist before Language::Use runs, or the warning would not be captured.
    Debug::Capture capture;
    EXPECT_FALSE(Language::Use("de"));
    EXPECT_EQ(Language::Current(), "en");
    EXPECT_STREQ(Tr("Play"), "Play");
    // ASSERT stops the test here, since back() on an empty list is undefined.
    ASSERT_FALSE(capture.entries().empty());
    EXPECT_EQ(capture.entries().back().level, Debug::Level::Warning);
    EXPECT_NE(capture.entries().back().text.find("bubblepaws.mo cannot be read"), std::string::npos)
        << capture.entries().back().text;
}

}  // namespace
