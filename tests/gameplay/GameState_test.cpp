// One game's course from start to stored results, with no scene: the numbers the board would
// report, and what the progress store holds afterwards.
#include "gameplay/GameState.h"

#include <gtest/gtest.h>

#include <string>

#include "data/GameManager.h"
#include "data/GameSession.h"
#include "data/MapData.h"
#include "data/OwnLevelPlay.h"
#include "data/PlayerPrefsTestSupport.h"
#include "data/ProgressStore.h"

namespace {

class GameStateTest : public PlayerPrefsTest {
  protected:
    // The base SetUp runs first so that the preferences are ready before a test writes progress.
    // The level holds two bubbles, 12 moves and star targets at 1000, 2000 and 3000, which the
    // star counts below rely on.
    void SetUp() override {
        PlayerPrefsTest::SetUp();
        ASSERT_TRUE(
            level.LoadFromText("<Game><Row>1</Row><Row0>10,10</Row0><Star1>1000</Star1>"
                               "<Star2>2000</Star2><Star3>3000</Star3><Move>12</Move></Game>",
                               "state test"));
    }

    // A puzzle game of `session` begun on `level`, scored up to `score`.
    void Play(GameState& state, int score) {
        // The order matters: the game is begun before the level is taken, and the score is set
        // last, on the record the begun game uses. Storing the win is left to each test, through
        // KeepWinStored or SettleWin.
        state.Begin();
        state.BeginPuzzle();
        state.TakeLevel(level);
        GameState::record()->CurrentScore = score;
        state.rules.Win();
    }

    // Loaded afresh for each test. The puzzle games take their moves and star targets from it.
    MapData level;
};

// KeepWinStored writes the results for an expected score before the last points are in, and
// SettleWin later corrects them to the real score. Coins are adjusted by the difference between
// the two, so a star is not paid twice.
TEST_F(GameStateTest, AWinIsStoredWhenKnownAndSettledOnTheFinalScoreWithoutPayingTwice) {
    ProgressStore::SetCoins(4);
    ProgressStore::SetLevelHighScore(5, 1800);
    GameSession session = GameSession::Puzzle(5);
    GameState state(session);
    Play(state, 1500);
    EXPECT_EQ(GameState::record()->RemainBubbleShoot, 12);
    EXPECT_EQ(GameState::record()->CurrentHighScore, 1800) << "the stored best is where the game starts";

    // The expected 2500 is used, not the current 1500. It lies between the second and third
    // targets, so it earns two stars, and their two coins raise the balance from 4 to 6.
    EXPECT_TRUE(state.KeepWinStored(2500)) << "kept from the moment the win is known";
    EXPECT_EQ(ProgressStore::LevelStars(5, ProgressStore::Read::Peek), 2);
    EXPECT_EQ(ProgressStore::LevelHighScore(5, ProgressStore::Read::Peek), 2500);
    EXPECT_TRUE(ProgressStore::LevelUnlocked(6, ProgressStore::Read::Peek));
    EXPECT_EQ(ProgressStore::Coins(ProgressStore::Read::Peek), 6);
    EXPECT_FALSE(state.KeepWinStored(2500)) << "the same results are not written again";

    // Brings the balance to 16. Settling must add to what is there now: rewriting the balance from
    // the start of the game would lose these 10 coins.
    ProgressStore::SetCoins(ProgressStore::Coins() + 10);  // a coin bubble's payment in between
    GameState::record()->CurrentScore = 3100;              // the last points scored more than expected
    // 3100 passes the third target, so just the one star still unpaid is added: 16 + 1 = 17.
    EXPECT_TRUE(state.SettleWin());
    ASSERT_NE(state.storedResults(), nullptr);
    EXPECT_EQ(state.storedResults()->stars, 3);
    EXPECT_EQ(state.earnedStars, 3);
    EXPECT_EQ(ProgressStore::LevelStars(5, ProgressStore::Read::Peek), 3);
    EXPECT_EQ(ProgressStore::Coins(ProgressStore::Read::Peek), 4 + 10 + 3) << "three stars paid once";
    EXPECT_EQ(GameState::record()->CurrentHighScore, 3100);

    EXPECT_FALSE(state.SettleWin()) << "settling the same score again stores nothing";
    EXPECT_EQ(ProgressStore::Coins(ProgressStore::Read::Peek), 17);
}

TEST_F(GameStateTest, AFinalScoreBelowTheExpectedOneLowersWhatTheWinStored) {
    // The level already has a star from before. Settling has to compare with that older result,
    // not with what this win stored early, or the 3000 points and three stars would remain as the
    // best.
    ProgressStore::SetLevelStars(5, 1);
    GameSession session = GameSession::Puzzle(5);
    GameState state(session);
    Play(state, 0);
    ASSERT_TRUE(state.KeepWinStored(3000));
    GameState::record()->CurrentScore = 2100;  // a bubble was lost before it scored
    EXPECT_TRUE(state.SettleWin());
    EXPECT_EQ(state.storedResults()->stars, 2);
    EXPECT_EQ(ProgressStore::LevelStars(5, ProgressStore::Read::Peek), 2);
    EXPECT_EQ(ProgressStore::LevelHighScore(5, ProgressStore::Read::Peek), 2100);
    // Payment follows the stars of this win, with nothing deducted for the star held before: three
    // coins at first, then one taken back when the score earns two stars.
    EXPECT_EQ(ProgressStore::Coins(ProgressStore::Read::Peek), 2) << "the third star's coin is taken back";
}

// SettleWin is called here with no KeepWinStored before it, so it has to store the whole result by
// itself.
TEST_F(GameStateTest, AnOwnLevelStoresUnderItsNameAndPaysAndOpensNothing) {
    ProgressStore::SetCoins(7);
    GameSession session = OwnLevelPlay::Start(level, {"two-reds", "Two reds", "MyLevelsScene"});
    GameState state(session);
    Play(state, 3200);
    EXPECT_TRUE(state.SettleWin());
    EXPECT_EQ(ProgressStore::OwnLevelStars("two-reds", ProgressStore::Read::Peek), 3);
    EXPECT_EQ(ProgressStore::OwnLevelHighScore("two-reds", ProgressStore::Read::Peek), 3200);
    EXPECT_EQ(ProgressStore::Coins(ProgressStore::Read::Peek), 7);
    // An own level plays under a stand-by number, LEVEL_NUMBER. Neither the stars of that number
    // nor the unlocking of the next may change, or own levels would mix with the catalog's
    // progress.
    EXPECT_FALSE(ProgressStore::LevelUnlocked(OwnLevelPlay::LEVEL_NUMBER + 1, ProgressStore::Read::Peek));
    EXPECT_EQ(ProgressStore::LevelStars(OwnLevelPlay::LEVEL_NUMBER, ProgressStore::Read::Peek), 0);
}

TEST_F(GameStateTest, AnEndlessRunKeepsItsBestAndMovesItsSessionOn) {
    ProgressStore::SetEndlessBest(15000);
    GameSession session = GameSession::Endless();
    GameState state(session);
    state.Begin();
    // BeginEndless takes the place of BeginPuzzle and TakeLevel, and puts the stored endless best
    // in the record as the score to beat.
    state.BeginEndless();
    GameManager& game = *GameState::record();
    EXPECT_EQ(game.CurrentHighScore, 15000);
    EXPECT_FALSE(state.KeepWinStored(99999)) << "an endless game has no puzzle results";

    game.CurrentScore = 12000;
    // Ending a level keeps its score as the base for the next target, while the stored best
    // changes only if the score beats it: 12000 stays under 15000.
    state.EndEndlessLevel();
    EXPECT_EQ(game.EndlessLastScore, 12000);
    EXPECT_EQ(ProgressStore::EndlessBest(ProgressStore::Read::Peek), 15000)
        << "a weaker level never lowers it";
    state.NextEndlessLevel();
    // The level is read from the test's own session object, so the state must work on that object
    // and not on a copy.
    EXPECT_EQ(session.level, 2);

    game.CurrentScore = 16000;
    state.EndEndlessRun();
    EXPECT_EQ(ProgressStore::EndlessBest(ProgressStore::Read::Peek), 16000);
    // The record's high score rises together with the stored one, so both show 16000 after the
    // run.
    EXPECT_EQ(game.CurrentHighScore, 16000);
}

// FeedPowerMeter remembers the score it last saw and feeds the difference. The flag tells whether
// the points were scored in play, and the result whether the meter took anything in.
TEST_F(GameStateTest, ThePowerMeterTakesInThePointsScoredInPlayOnce) {
    GameSession session = GameSession::Puzzle(5);
    GameState state(session);
    Play(state, 0);
    GameManager& game = *GameState::record();
    const float perPoint = GameRules::PowerMeter::PER_POINT;

    game.CurrentScore = 300;
    EXPECT_TRUE(state.FeedPowerMeter(true));
    EXPECT_FLOAT_EQ(state.powerMeter.progress, 300 * perPoint);
    EXPECT_FALSE(state.FeedPowerMeter(true)) << "the same points count once";

    game.CurrentScore = 800;  // the end's bonus bubbles
    // The 500 points are not fed, but the remembered score still moves to 800. The next call
    // therefore adds 900 - 800 = 100, for 400 in total.
    EXPECT_FALSE(state.FeedPowerMeter(false));
    game.CurrentScore = 900;
    EXPECT_TRUE(state.FeedPowerMeter(true));
    EXPECT_FLOAT_EQ(state.powerMeter.progress, 400 * perPoint) << "points scored out of play never count";

    // Falling from 900 to 50 must not feed a negative amount. The 50 becomes the new base, and 150
    // then adds 100 to the 400 already counted.
    game.CurrentScore = 50;  // a new game's score
    EXPECT_FALSE(state.FeedPowerMeter(true)) << "a lower score starts the count afresh";
    game.CurrentScore = 150;
    EXPECT_TRUE(state.FeedPowerMeter(true));
    EXPECT_FLOAT_EQ(state.powerMeter.progress, 500 * perPoint) << "counted from where the new game stood";
}

}  // namespace
