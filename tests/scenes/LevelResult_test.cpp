// The win and lose menus' buttons: the map with the next level's play dialog after a win, the
// same level again through the loading screen, or the map. Nothing reacts before the menu has
// finished growing.
#include "GameSceneTestSupport.h"
#include "LevelMapTestSupport.h"
#include "ads/AdsLaunch.h"
#include "gameplay/IGameSceneController.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "scenes/GameLink.h"
#include "scenes/LevelSelectBuilder.h"
#include "scenes/LevelSelectController.h"
#include "scenes/MenuScenes.h"
#include "scenes/SceneNames.h"

namespace {

class LevelResult : public GameScene {
  protected:
    // The buttons' ways; the interstitial before each has its own tests.
    void SetUp() override {
        GameScene::SetUp();
        AdsLaunch::Configure(ProductSettings::AdsMode::Off);
        SceneManager::RegisterScene(GameSceneName(), BuildGameScene);
        SceneManager::RegisterScene(SceneNames::TransitionScene, BuildTransitionScene);
        SceneManager::RegisterScene(SceneNames::LevelSelect, BuildLevelSelectScene);
    }
    void TearDown() override {
        AdsLaunch::Configure(std::nullopt);
        GameScene::TearDown();
    }
    static GameObject* Menu(bool won) {
        IGameSceneController* flow = game()->gameSceneController.get();
        return won ? flow->WinMenu.get() : flow->LoseMenu.get();
    }
    static Vector2 CentreOf(GameObject* object) {
        Rect r = object->GetComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Click(Vector2 at) {
        TouchAt([at] { Input::MouseDown(0, at); });
        TouchAt([at] { Input::MouseUp(0, at); });
    }
    // Ends the running game as the board would and waits for the menu to start growing.
    void End(bool won) {
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        if (won)
            game()->AnnounceVictory();
        else
            game()->AnnounceDefeated();
        ASSERT_TRUE(RunUntil([won] { return Menu(won)->activeSelf(); }, 60 * 6));
    }
};

TEST_F(LevelResult, EachMenuButtonLeadsWhereItSaysOnceTheMenuIsOpen) {
    struct Case {
        bool won;
        const char* button;  // a button's name, or a key: "Escape" (back) or "Return" (the first button)
        int level;
        bool replay;  // the same level again; otherwise the map
        int dialog;   // the map's play dialog, 0 for none
    };
    const Case cases[] = {
        {true, "ButtonNext", 3, false, 4},    {true, "ButtonNext", 120, false, 120},
        {true, "ButtonRestart", 3, true, 0},  {true, "ButtonHome", 3, false, 0},
        {false, "ButtonRestart", 3, true, 0}, {false, "ButtonHome", 3, false, 0},
        {false, "Escape", 3, false, 0},       {true, "Escape", 3, false, 0},
        {true, "Return", 3, false, 4},        {false, "Return", 3, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won, " : "lost, ") + c.button);
        const std::string name = c.button;
        LevelMapLink::NextVisit().dialog = {};
        GameLink::Run().winsSinceRatePrompt = 0;  // no rate prompt before the win menu
        GameLink::NextGame().level = c.level;
        SceneManager::LoadSceneImmediately(GameSceneName());
        End(c.won);
        GameObject* menu = Menu(c.won);
        if (name != "Escape" && name != "Return") {
            GameObject* button = nullptr;
            for (Transform* child : menu->transform().children())
                if (child->gameObject()->name == c.button) button = child->gameObject();
            ASSERT_NE(button, nullptr);
            // A press while the menu grows does nothing.
            Click(CentreOf(button));
            EXPECT_FALSE(button->GetComponent<Button>()->interactable);
            Frames(40);
            ASSERT_TRUE(RunUntil([c] { return game()->endSettled; }, 60 * 4));
            EXPECT_EQ(game()->state.rules.outcome,
                      c.won ? GameplayController::Outcome::Won : GameplayController::Outcome::Lost)
                << "the early press did not restart the scene";
            Frames(2);
            EXPECT_TRUE(button->GetComponent<Button>()->interactable);
            Click(CentreOf(button));
        } else {
            ASSERT_TRUE(RunUntil([c] { return game()->endSettled; }, 60 * 4));
            KeyCode key = name == "Escape" ? KeyCode::Escape : KeyCode::Return;
            TouchAt([key] { Input::KeyDown(key); });
            TouchAt([key] { Input::KeyUp(key); });
        }
        const std::string& scene = c.replay ? SceneNames::GameSceneHybrid : SceneNames::LevelSelect;
        if (c.replay) {
            ASSERT_TRUE(
                RunUntil([] { return SceneManager::ActiveSceneName() == SceneNames::TransitionScene; }, 60));
        }
        ASSERT_TRUE(RunUntil([&] { return SceneManager::ActiveSceneName() == scene; }, 60));
        EXPECT_EQ(GameLink::NextGame().level, c.level);
        EXPECT_EQ(AskedPlayDialog(), c.dialog);
        if (c.replay) {
            Frames(2);
            ASSERT_NE(game(), nullptr);
            EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::None) << "a fresh scene";
        }
    }
}

}  // namespace
