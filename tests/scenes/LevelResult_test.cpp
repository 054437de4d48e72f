// In a game scene built without the end menus, a finished puzzle level still shows its result
// and a tap goes on as the menus' first button would: to the map with the next level's play
// dialog after a win, to the same level again after a loss.
#include "GameSceneTestSupport.h"
#include "platform/SceneManager.h"
#include "scenes/GameSceneController.h"
#include "scenes/LevelListController.h"
#include "scenes/MenuScenes.h"
#include "scenes/SceneNames.h"

namespace {

class LevelResult : public GameScene {
  protected:
    // Ends the running game as the board would, then taps once the result is up.
    void EndAndTap(GameplayController::Outcome outcome) {
        SceneManager::RegisterScene(GameSceneName(), BuildGameScene);
        SceneManager::RegisterScene(SceneNames::TransitionScene, BuildTransitionScene);
        SceneManager::RegisterScene(SceneNames::LevelSelect, BuildLevelListScene);
        ASSERT_TRUE(RunUntil([] { return game() && game()->gameStarted; }));
        game()->outcome = outcome;
        game()->gameEnded = true;
        Frames(int(GameSceneController::RESULT_DELAY * 60) - 5);
        EXPECT_EQ(GameObject::Find("ResultPanel"), nullptr) << "the last bubbles land first";
        ASSERT_TRUE(RunUntil([] { return GameObject::Find("ResultPanel") != nullptr; }, 30));
        Frames(30);
        Vector2 centre{float(Screen::width) / 2, float(Screen::height) / 2};
        TouchAt([centre] { Input::MouseDown(0, centre); });
        TouchAt([centre] { Input::MouseUp(0, centre); });
        Frames(2);  // the scene reloads at the end of the tapped frame
    }
};

TEST_F(LevelResult, AWinLeadsToTheNextLevelOnTheMapAndALossToTheSameLevel) {
    struct Case {
        GameplayController::Outcome outcome;
        int level;
        std::string scene;
        int dialog;  // the play dialog the map opens, 0 for none
    };
    for (const Case& c : {Case{GameplayController::Outcome::Won, 3, SceneNames::LevelSelect, 4},
                          Case{GameplayController::Outcome::Lost, 3, SceneNames::GameSceneHybrid, 0},
                          Case{GameplayController::Outcome::Won, 120, SceneNames::LevelSelect, 120}}) {
        SCOPED_TRACE(c.level);
        World::Get().Reset();
        StartLevel(c.level);
        EndAndTap(c.outcome);
        ASSERT_TRUE(RunUntil([&] { return SceneManager::ActiveSceneName() == c.scene; }, 60));
        Frames(2);
        EXPECT_EQ(GameObject::Find("ResultPanel"), nullptr) << "a fresh scene";
        EXPECT_EQ(GlobalData::GetCurrentLevel(), c.level);
        if (c.scene == SceneNames::GameSceneHybrid) {
            ASSERT_NE(game(), nullptr);
            EXPECT_EQ(game()->outcome, GameplayController::Outcome::None);
        } else if (GameObject* list = GameObject::Find("LevelListController")) {
            EXPECT_EQ(list->GetComponent<LevelListController>()->dialogLevel(), c.dialog);
        }
    }
}

}  // namespace
