// The win and lose menus' buttons: the next level after a win, the same level again, and
// (until there is a home scene) home plays the level again too. Nothing reacts before the
// menu has finished growing.
#include "GameSceneTestSupport.h"
#include "gameplay/IGameSceneController.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"

namespace {

class LevelResult : public GameScene {
  protected:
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
        SceneManager::RegisterScene(GameSceneName(), BuildGameScene);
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
        int level, next;
    };
    const Case cases[] = {
        {true, "ButtonNext", 3, 4}, {true, "ButtonNext", 120, 1},   {true, "ButtonRestart", 3, 3},
        {true, "ButtonHome", 3, 3}, {false, "ButtonRestart", 3, 3}, {false, "ButtonHome", 3, 3},
        {false, "Escape", 3, 3},    {true, "Escape", 3, 3},         {true, "Return", 3, 4},
        {false, "Return", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.won ? "won, " : "lost, ") + c.button);
        const std::string name = c.button;
        World::Get().Reset();
        StartLevel(c.level);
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
            EXPECT_EQ(game()->outcome,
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
        Frames(30);  // the press shows, then the scene reloads at the end of a frame
        EXPECT_EQ(GlobalData::GetCurrentLevel(), c.next);
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->outcome, GameplayController::Outcome::None) << "a fresh scene";
    }
}

}  // namespace
