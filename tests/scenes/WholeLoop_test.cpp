// A whole visit, the way the app starts it: the loading screen, the home screen, the map, a level
// played by the bot through the same touch input a player uses with a pause on the way, the win
// menu's next level, the map again, the home screen and the back key to quit. The event log
// names every scene the run moved on to.
#include <gtest/gtest.h>

#include <algorithm>

#include "LevelMapTestSupport.h"
#include "SceneFlowTestSupport.h"
#include "gameplay/GameplayController.h"
#include "platform/Button.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneController.h"
#include "scenes/LevelSelectController.h"

namespace {

class WholeLoop : public SceneFlow {
  protected:
    void TearDown() override {
        SetGameSceneAutoplay(false);
        SceneFlow::TearDown();
    }
    // Frames through the launch path, which records the scene changes.
    bool Until(const std::function<bool()>& condition, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            UiDriver::Frame();
            AfterFrame(options);
        }
        return condition();
    }
    bool UntilScene(const std::string& name, int maxFrames = 600) {
        return Until([&] { return Scene() == name; }, maxFrames);
    }
    void Tap(const std::string& buttonName) {
        GameObject* object = GameObject::Find(buttonName);
        ASSERT_NE(object, nullptr) << buttonName;
        ui.Tap(object);
        AfterFrame(options);
    }
    void Key(KeyCode key) {
        ui.Key(key);
        AfterFrame(options);
    }
    static GameplayController* game() { return GameplayController::Instance; }

    LaunchOptions options;
};

std::vector<std::string> SceneLines() {
    std::vector<std::string> scenes;
    for (const std::string& line : EventLog::Lines()) {
        auto at = line.find(" scene ");
        if (at != std::string::npos) scenes.push_back(line.substr(at + 7));
    }
    return scenes;
}

}  // namespace

TEST_F(WholeLoop, StartHomeMapLevelPauseWinNextLevelHomeQuit) {
    RegisterGameScenes(options);
    SetGameSceneAutoplay(true);  // the bot plays each level; the run goes on after the game
    ASSERT_EQ(StartSceneName(options), SceneNames::TransitionScene);
    SceneManager::LoadSceneImmediately(StartSceneName(options));

    ASSERT_TRUE(UntilScene(SceneNames::HomeScene, 60));
    UiDriver::Frames(2);
    Tap("PuzzleButton");
    ASSERT_TRUE(UntilScene(SceneNames::LevelSelect, 120));

    // The map: Return chooses the highest playable level, Return again plays it.
    Until([] { return LevelMapInScene() && LevelMapInScene()->FinishedSetup; }, 300);
    Key(KeyCode::Return);
    ASSERT_TRUE(Until([] { return LevelMapInScene()->QueuedLevel == 1 && AskedPlayDialog() == 0; }, 120));
    UiDriver::Seconds(0.6f);
    Key(KeyCode::Return);
    ASSERT_TRUE(UntilScene(SceneNames::GameSceneHybrid, 120));
    EXPECT_EQ(GameLink::NextGame().level, 1);

    ASSERT_TRUE(Until([] { return game() && game()->gameStarted; }, 900));
    Until([] { return false; }, 60);  // a few shots in
    Tap("PauseButton");
    ASSERT_TRUE(Until([] { return game()->gamePaused; }, 30));
    UiDriver::Seconds(0.6f);
    Tap("ResumeButton");
    ASSERT_TRUE(Until([] { return !game()->gamePaused; }, 60));

    ASSERT_TRUE(Until([] { return game()->endSettled; }, 60 * 120)) << "the bot finishes the level";
    ASSERT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
    Tap("ButtonNext");
    // An interstitial comes first; the map follows once it has closed.
    ASSERT_TRUE(UntilScene(SceneNames::LevelSelect, 60 * 10));
    EXPECT_EQ(AskedPlayDialog(), 2) << "the play dialog of the next level";
    UiDriver::Seconds(1);
    Key(KeyCode::Escape);  // closes the dialog
    UiDriver::Seconds(0.5f);
    Key(KeyCode::Escape);  // leaves the map
    ASSERT_TRUE(UntilScene(SceneNames::HomeScene, 60));
    UiDriver::Frames(2);
    Key(KeyCode::Escape);
    EXPECT_TRUE(Device::QuitRequested());

    const std::vector<std::string> expected = {SceneNames::HomeScene,       SceneNames::TransitionScene,
                                               SceneNames::LevelSelect,     SceneNames::TransitionScene,
                                               SceneNames::GameSceneHybrid, SceneNames::LevelSelect,
                                               SceneNames::HomeScene};
    EXPECT_EQ(SceneLines(), expected);
    const auto& lines = EventLog::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("victory") != std::string::npos; }));
}
