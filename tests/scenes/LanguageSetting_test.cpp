// The home screen's language setting: a choice changes the drawn texts at once, is kept for the
// next start, gives way to --lang for one run, and "Automatic" follows the system again.
#include "SceneFlowTestSupport.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/Language.h"
#include "platform/Text.h"
#include "scenes/SceneKit.h"

namespace {

class LanguageSetting : public SceneFlow {
  protected:
    void TearDown() override {
        Language::Use("en");
        SceneFlow::TearDown();
    }
    static std::string LabelOf(const std::string& button) {
        GameObject* object = Named(button);
        const Button* b = object ? object->GetComponent<Button>() : nullptr;
        const Text* face = b ? SceneKit::ButtonLabel(b) : nullptr;
        return face ? face->text.get() : "(no " + button + ")";
    }
    void OpenLanguages() {
        ui.Tap(Named("Language:button"));
        UiDriver::Seconds(0.7f);
        ASSERT_NE(Named("LanguagePanel"), nullptr) << "the panel is open";
    }
};

TEST_F(LanguageSetting, AChoiceChangesTheScreenAtOnceAndIsKeptForTheNextStart) {
    Language::Use("en");
    Open(SceneNames::HomeScene);
    ASSERT_EQ(LabelOf("PuzzleButton"), "Play");
    OpenLanguages();
    ui.Tap(Named("Language:de"));
    UiDriver::Frames(2);
    EXPECT_EQ(Scene(), SceneNames::HomeScene);
    EXPECT_EQ(Language::Current(), "de");
    EXPECT_EQ(LabelOf("PuzzleButton"), "Spielen");
    EXPECT_EQ(LabelOf("EndlessButton"), "Endlos");
    EXPECT_EQ(LabelOf("Language:button"), "DE");
    EXPECT_EQ(Named("LanguagePanel"), nullptr) << "the new screen starts with the panel closed";

    // The next start reads the kept setting from the file; --lang wins for one run only.
    PlatformPrefs::ResetForTests();
    Language::UseAtStart("en");
    EXPECT_EQ(Language::Current(), "en");
    Language::UseAtStart("");
    EXPECT_EQ(Language::Current(), "de");
    EXPECT_EQ(Language::Setting(), "de");

    // "Automatic" forgets the choice: the system's language again.
    Open(SceneNames::HomeScene);
    OpenLanguages();
    ui.Tap(Named("Automatic"));
    UiDriver::Frames(2);
    EXPECT_EQ(Language::Setting(), "");
    EXPECT_EQ(Language::Current(), Language::FirstAvailable(Language::SystemPreferences()));
}

TEST_F(LanguageSetting, TheBackKeyClosesThePanelWithoutLeavingTheGame) {
    Open(SceneNames::HomeScene);
    OpenLanguages();
    ui.Key(KeyCode::Escape);
    UiDriver::Seconds(0.7f);
    EXPECT_EQ(Named("LanguagePanel"), nullptr);
    EXPECT_FALSE(Device::QuitRequested());
    EXPECT_EQ(Language::Setting(), "") << "closing chooses nothing";
    // The panel closed, the same key leaves from the home screen as before.
    ui.Key(KeyCode::Escape);
    UiDriver::Frames(2);
    EXPECT_TRUE(Device::QuitRequested());
}

}  // namespace
