// When a puzzle level ends, the result shows and a tap goes on: to the next level after a win,
// to the same level after a loss.
#include "GameSceneTestSupport.h"
#include "platform/SceneManager.h"
#include "scenes/GameSceneController.h"

namespace {

class LevelResult : public GameScene {
  protected:
    // Ends the running game as the board would, then taps once the result is up.
    void EndAndTap(GameplayController::Outcome outcome) {
        SceneManager::RegisterScene(GameSceneName(), BuildGameScene);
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

TEST_F(LevelResult, AWinLeadsToTheNextLevelAndALossToTheSameOne) {
    struct Case {
        GameplayController::Outcome outcome;
        int level, next;
    };
    for (Case c : {Case{GameplayController::Outcome::Won, 3, 4}, Case{GameplayController::Outcome::Lost, 3, 3},
                   Case{GameplayController::Outcome::Won, 120, 1}}) {
        World::Get().Reset();
        StartLevel(c.level);
        EndAndTap(c.outcome);
        EXPECT_EQ(GlobalData::GetCurrentLevel(), c.next);
        EXPECT_EQ(GameObject::Find("ResultPanel"), nullptr) << "a fresh scene";
        ASSERT_NE(game(), nullptr);
        EXPECT_EQ(game()->outcome, GameplayController::Outcome::None);
    }
}

}  // namespace
