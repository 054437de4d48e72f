// Which language the game speaks: the environment read in gettext's order and by its rules, a
// locale name narrowed to a catalogue that is there, and a code that leads nowhere.
#include "platform/Language.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/Debug.h"
#include "platform/Translate.h"

namespace {

std::vector<std::string> FromEnv(std::map<std::string, std::string> env) {
    return Language::FromEnvironment([&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    });
}

class LanguageTest : public ::testing::Test {
  protected:
    void TearDown() override {
        Language::SetCatalogueFolder(BP_DEFAULT_LOCALE_FOR_TESTS);
        Language::Use("en");
    }
};

TEST_F(LanguageTest, TheEnvironmentIsReadInGettextsOrder) {
    using Env = std::map<std::string, std::string>;
    const std::pair<Env, std::vector<std::string>> cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ru_RU.UTF-8"}}, {"ru_RU.UTF-8"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pt_BR:fr::de"}}, {"pt_BR", "fr", "de"}},
        // LANGUAGE counts only outside the C locale, and only when not empty.
        {{{"LANG", "C"}, {"LANGUAGE", "de"}}, {}},
        {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de"}}, {}},
        {{{"LANG", "POSIX"}}, {}},
        {{{"LANGUAGE", "de"}}, {}},
        {{{"LANG", "it_IT"}, {"LANGUAGE", ""}}, {"it_IT"}},
        {{{"LANG", ""}, {"LC_MESSAGES", ""}, {"LC_ALL", "tr_TR.UTF-8"}}, {"tr_TR.UTF-8"}},
    };
    for (const auto& [env, expected] : cases) EXPECT_EQ(FromEnv(env), expected);
}

TEST_F(LanguageTest, ALocaleNameNarrowsToItsCataloguesAsGettextTriesThem) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Language::Fallbacks("pt_BR.UTF-8"), (V{"pt_BR", "pt"}));
    EXPECT_EQ(Language::Fallbacks("pt-br"), (V{"pt_BR", "pt"}));
    EXPECT_EQ(Language::Fallbacks("sr_RS.UTF-8@latin"), (V{"sr_RS@latin", "sr_RS", "sr@latin", "sr"}));
    EXPECT_EQ(Language::Fallbacks("de"), (V{"de"}));
    EXPECT_EQ(Language::Fallbacks(""), V{});

    // The build's own catalogues: German and the pseudo-language are always built.
    EXPECT_EQ(Language::FirstAvailable({"de_AT.UTF-8"}), "de");
    EXPECT_EQ(Language::FirstAvailable({"xx", "de"}), "de");
    EXPECT_EQ(Language::FirstAvailable({"en_GB", "de"}), "en");
    EXPECT_EQ(Language::FirstAvailable({"xx_YY"}), "en");
    // Portuguese of Portugal is not Brazil's: gettext gives it English rather than pt_BR.
    EXPECT_EQ(Language::FirstAvailable({"pt_PT.UTF-8"}), "en");
    EXPECT_EQ(Language::FirstAvailable({}), "en");
}

TEST_F(LanguageTest, ACodeThatLeadsNowhereGivesEnglishAndAWarning) {
    ASSERT_TRUE(Language::Use("de_DE.UTF-8"));
    EXPECT_EQ(Language::Current(), "de");
    EXPECT_STREQ(Tr("Play"), "Spielen");
    Debug::Capture capture;
    EXPECT_FALSE(Language::Use("xx"));
    EXPECT_EQ(Language::Current(), "en");
    EXPECT_STREQ(Tr("Play"), "Play");
    ASSERT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.entries()[0].level, Debug::Level::Warning);
    EXPECT_EQ(capture.entries()[0].text, "Language 'xx' is not one the game speaks; the texts stay English");
    // A known language whose catalogue is missing here.
    Language::SetCatalogueFolder("/nonexistent");
    EXPECT_FALSE(Language::Use("fr"));
    EXPECT_NE(capture.entries().back().text.find("No catalogue for Français"), std::string::npos);
    EXPECT_TRUE(Language::Use("C"));
    EXPECT_EQ(Language::Available().size(), 1u);  // English only
}

}  // namespace
