// An endless game end to end, played by the bot through the pointer: the board loads, a level
// is won at its target score, the win menu goes on to the next level on the same board, and
// three seconds below the danger line lose the game.
#include <string>

#include "GameSceneTestSupport.h"
#include "board/BubbleBoardEndless.h"
#include "gameplay/AutoPlayer.h"
#include "platform/Text.h"
#include "scenes/EndlessRunCard.h"
#include "scenes/GameLink.h"

namespace {

class EndlessGame : public GameScene {
  protected:
    void TearDown() override {
        SetGameSceneAutoplay(false);
        GameScene::TearDown();
    }
    static BubbleBoardEndless* endless() {
        return game() ? dynamic_cast<BubbleBoardEndless*>(game()->_bubbleBoard.get()) : nullptr;
    }
    static EndlessRunCard* Card() {
        GameObject* menus = GameObject::Find("Menus");
        return menus ? menus->GetComponent<EndlessRunCard>() : nullptr;
    }
    static AutoPlayer* bot() { return game() ? game()->GetComponent<AutoPlayer>() : nullptr; }
    void Start() {
        Utilities::PlayerPrefs::SetInt("EndlessHighScore", 400);
        GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
        SetGameSceneAutoplay(true);
        StartLevel(1);
        ASSERT_TRUE(RunUntil([] { return game() && game()->gameStarted; }, 300));
        ASSERT_NE(endless(), nullptr);
        ASSERT_NE(bot(), nullptr);
    }
};

TEST_F(EndlessGame, TheBotWinsALevelGoesOnAndLosesBelowTheDangerLine) {
    Start();
    EXPECT_EQ(record()->CurrentHighScore, 400) << "the stored best is where the run's best starts";
    // A low first target, so that the first pops win the level.
    record()->EndlessTargetScore = 100;
    ASSERT_TRUE(
        RunUntil([] { return game()->state.rules.outcome == GameplayController::Outcome::Won; }, 3000));
    const int wonAt = record()->CurrentScore;
    EXPECT_GE(wonAt, 100);
    EXPECT_FALSE(endless()->_bubbleList.empty()) << "won by score, with bubbles left";
    const size_t bubbles = endless()->_bubbleList.size();

    // The bot taps the win menu's button; the same board goes on one level up.
    ASSERT_TRUE(RunUntil([] { return game()->session.level == 2 && !game()->gameEnded; }, 1800));
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt("EndlessHighScore"), std::max(400, record()->EndlessLastScore));
    EXPECT_EQ(record()->EndlessTargetScore, int(float(record()->EndlessLastScore + 10000) * 1.1f));
    endless()->UpdateBoardedBubbles();
    EXPECT_NEAR(endless()->lowestBubblePos, game()->playField.BotLimit, 0.05f)
        << "the board starts the level from the bottom limit";
    EXPECT_GE(endless()->_bubbleList.size() + 20, bubbles) << "the same board, not a new one";
    EXPECT_EQ(bot()->Summary().rfind("endless: playing at level 2 score ", 0), 0u) << bot()->Summary();

    // Pushed below the line, the cluster waits three seconds and the game is lost.
    Vector3 at = endless()->transform().position();
    endless()->transform().setPosition({at.x, at.y - (endless()->lowestBubblePos + 2.0f), at.z});
    Frames(10);
    EXPECT_TRUE(endless()->onWarning);
    EXPECT_FALSE(game()->gameEnded);
    ASSERT_TRUE(RunUntil([] { return game()->gameEnded; }, 200));
    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Lost);
    ASSERT_TRUE(RunUntil([] { return bot()->finished(); }, 1200));
    const std::string line = bot()->Summary();
    EXPECT_EQ(
        line.rfind("endless: lost at level 2 score " + std::to_string(record()->CurrentScore) + " shots ", 0),
        0u)
        << line;

    // The game-over card: the run's score and the endless best, stamped as new.
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 600));
    Frame();
    EXPECT_EQ(game()->view.txtLoseScore->text, "Score: " + std::to_string(record()->CurrentScore));
    ASSERT_GT(record()->CurrentScore, 400);
    EXPECT_EQ(Card()->bestLine->text, "Endless best: " + std::to_string(record()->CurrentScore));
    EXPECT_TRUE(Card()->newBestStamp->activeSelf()) << "beyond the 400 the run began with";
}

TEST_F(EndlessGame, AGameOverShortOfTheBestShowsTheBestWithoutTheStamp) {
    Utilities::PlayerPrefs::SetInt("EndlessHighScore", 90000);
    GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
    StartLevel(1);
    ASSERT_TRUE(RunUntil([] { return game() && game()->gameStarted && endless(); }, 300));
    Frames(5);
    endless()->UpdateBoardedBubbles();
    Vector3 at = endless()->transform().position();
    endless()->transform().setPosition({at.x, at.y - (endless()->lowestBubblePos + 2.0f), at.z});
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 900));
    Frame();
    EXPECT_EQ(Card()->bestLine->text, "Endless best: 90000");
    EXPECT_FALSE(Card()->newBestStamp->activeSelf());
    EXPECT_EQ(Card()->bestAtStart(), 90000);
}

}  // namespace
