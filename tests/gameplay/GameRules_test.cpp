/*
 * Checks the scoring, shot, combo, endless and power meter rules as plain arithmetic on a
 * GameManager record, with no board or scene. Most rules are static calls that read or change the
 * record or a counter passed in, while the outcome and the used second chance live in a GameRules
 * object. Each test builds its own record, so no state passes between tests, but within a test the
 * order of calls matters wherever a counter or outcome carries on.
 */
#include "gameplay/GameRules.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/GameManager.h"

namespace {

// A combo step is worth 5 points on each award: 50 points at combo 4 give 50 + 4 * 5 = 70. The
// call returns the amount given and also adds it to the score.
TEST(GameRules, PointsCarryTheComboBonusAndEverySixthComboUpgradesTheBullet) {
    struct Case {
        int points, combo, given;
    };
    for (const Case& c : {Case{10, 0, 10}, Case{10, 1, 15}, Case{50, 4, 70}, Case{10, 12, 70}}) {
        GameManager game;
        game.CurrentScore = 100;
        game.ComboCount = c.combo;
        EXPECT_EQ(GameRules::GivePoints(game, c.points), c.given) << c.combo;
        EXPECT_EQ(game.CurrentScore, 100 + c.given) << c.combo;
    }
    std::vector<int> upgrading;
    // The range starts at -1 to show that neither a negative combo nor 0, itself a multiple of
    // six, upgrades the bullet.
    for (int combo = -1; combo <= 13; ++combo)
        if (GameRules::ComboUpgradesBullet(combo)) upgrading.push_back(combo);
    EXPECT_EQ(upgrading, (std::vector<int>{6, 12}));
}

TEST(GameRules, APuzzleCounterStopsAtZeroAndAnEndlessOneHasNoLimit) {
    GameManager puzzle;
    puzzle.RemainBubbleShoot = 2;
    int made = 0;
    // The bound of 10 keeps the loop finite should the counter fail to stop the shots; the
    // expected count is 2.
    while (GameRules::ShotAvailable(puzzle) && made < 10) {
        GameRules::UseShot(puzzle);
        ++made;
    }
    EXPECT_EQ(made, 2);
    GameRules::LoseShot(puzzle);
    EXPECT_EQ(puzzle.RemainBubbleShoot, 0) << "a lost shot never takes the counter below zero";

    GameManager endless;
    // A negative counter means no limit. It still goes down by one a shot, so 50 shots take it
    // from -1 to -51.
    endless.RemainBubbleShoot = -1;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(GameRules::ShotAvailable(endless)) << i;
        GameRules::UseShot(endless);
    }
    EXPECT_EQ(endless.RemainBubbleShoot, -51);
}

TEST(GameRules, TheLastDragonDropsAPuzzleBoardOnly) {
    for (auto mode : {GameModeNames::PUZZLE_MODE, GameModeNames::ENDLESS_MODE}) {
        GameManager game;
        game.RequiredResource = 2;
        EXPECT_FALSE(GameRules::FreeDragon(game, mode));
        // The second dragon meets the requirement of 2 in both modes, but the call returns true
        // for the puzzle game alone. The count goes up either way.
        EXPECT_EQ(GameRules::FreeDragon(game, mode), mode == GameModeNames::PUZZLE_MODE);
        EXPECT_EQ(game.CurrentResource, 2);
    }
}

// A puzzle bar is score / (1.1 * top target), so 165 of 300 gives 165 / 330 = 0.5. An endless bar
// measures from the last level's score to the target: (16000 - 10000) / (22000 - 10000) = 0.5.
TEST(GameRules, TheStarBarFillsTo110PercentOfTheTopTargetOrAcrossAnEndlessLevel) {
    struct Case {
        GameModeNames::GameMode mode;
        int score, top, last, target;
        float fill;
    };
    const Case cases[] = {
        {GameModeNames::PUZZLE_MODE, 0, 300, 0, 0, 0.f},
        {GameModeNames::PUZZLE_MODE, 165, 300, 0, 0, 0.5f},
        {GameModeNames::PUZZLE_MODE, 5000, 300, 0, 0, 1.f},                    // never past full
        {GameModeNames::PUZZLE_MODE, 500, 0, 0, 0, 0.f},                       // no targets: empty
        {GameModeNames::PUZZLE_MODE, INT_MAX / 2, INT_MAX, 0, 0, 0.4545454f},  // no wrap
        {GameModeNames::ENDLESS_MODE, 16000, 0, 10000, 22000, 0.5f},
        {GameModeNames::ENDLESS_MODE, 16000, 0, 10000, 10000, 0.f},  // no span
    };
    for (const Case& c : cases) {
        GameManager game;
        game.CurrentScore = c.score;
        // The lower two targets are derived just to give a rising set; the expected fill depends
        // on the top one.
        game.StarTargets = {c.top / 3, c.top / 2, c.top};
        game.EndlessLastScore = c.last;
        game.EndlessTargetScore = c.target;
        EXPECT_NEAR(GameRules::StarBarFill(game, c.mode), c.fill, 1e-5) << c.score << " of " << c.top;
    }
}

// The first case meets the conditions for an offer, and each later one breaks a single condition:
// shots left, a win, a level that is not playable, or endless mode.
TEST(GameRules, ASecondChanceIsOfferedOnceForAPuzzleLevelLostWithoutShots) {
    struct Case {
        GameModeNames::GameMode mode;
        GameRules::Outcome outcome;
        int shots;
        bool playable, offered;
    };
    const auto P = GameModeNames::PUZZLE_MODE, E = GameModeNames::ENDLESS_MODE;
    const auto Lost = GameRules::Outcome::Lost, Won = GameRules::Outcome::Won;
    for (const Case& c :
         {Case{P, Lost, 0, true, true}, Case{P, Lost, 2, true, false}, Case{P, Won, 0, true, false},
          Case{P, Lost, 0, false, false}, Case{E, Lost, 0, true, false}}) {
        GameRules rules;
        rules.outcome = c.outcome;
        GameManager game;
        game.RemainBubbleShoot = c.shots;
        EXPECT_EQ(rules.SecondChanceOffered(game, c.mode, c.playable), c.offered) << c.shots << c.playable;
    }
    GameRules rules;
    GameManager game;
    game.RemainBubbleShoot = 0;
    rules.Lose();
    // Taking the chance also marks it as used on this GameRules object, so the second loss below
    // is refused although the other conditions hold again.
    rules.TakeSecondChance(game);
    EXPECT_EQ(game.RemainBubbleShoot, GameRules::SECOND_CHANCE_SHOTS);
    EXPECT_EQ(rules.outcome, GameRules::Outcome::None) << "play goes on";
    game.RemainBubbleShoot = 0;
    rules.Lose();
    EXPECT_FALSE(rules.SecondChanceOffered(game, P, true)) << "once a game";
}

// The level is passed by reference and raised first; the result then tells whether the new level
// adds a colour. The eight calls in the loop reach levels 3 to 10, so 3, 6 and 9 are reported.
TEST(GameRules, EachEndlessLevelRaisesTheTargetAndEveryThirdAddsAColour) {
    GameManager game;
    game.EndlessLastScore = 10420;
    int level = 1;
    EXPECT_FALSE(GameRules::NextEndlessLevel(game, level));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(game.EndlessTargetScore, 22462);
    std::vector<int> colourLevels;
    for (int i = 0; i < 8; ++i)
        if (GameRules::NextEndlessLevel(game, level)) colourLevels.push_back(level);
    EXPECT_EQ(colourLevels, (std::vector<int>{3, 6, 9}));
}

// The arguments after the record are the points still owed, the number of pops they come in, and
// the bullets already made. The combo bonus is added once a pop and once a bonus bubble.
TEST(GameRules, TheFinalScoreCountsThePointsOwedAndABonusBubbleForEveryShotLeft) {
    GameManager game;
    game.CurrentScore = 1000;
    game.ComboCount = 2;  // 10 more on every point given from here
    game.RemainBubbleShoot = 3;
    // Two pops of 10 to come, two bullets made: 1000 + 2 * (10 + 10) + 5 * (50 + 10).
    EXPECT_EQ(GameRules::ExpectedFinalScore(game, 20, 2, 2), 1340);
    // The negative counter must not be subtracted from the bullets: one bullet gives 1000 + 50 +
    // 10 = 1060.
    game.RemainBubbleShoot = -7;  // an endless counter: only the bullets go up
    EXPECT_EQ(GameRules::ExpectedFinalScore(game, 0, 0, 1), 1060);
    // Three bonus bubbles would add 180 and overflow an int, so the result stops at INT_MAX.
    game.CurrentScore = INT_MAX - 5;
    EXPECT_EQ(GameRules::ExpectedFinalScore(game, 0, 0, 3), INT_MAX);
}

// A point is worth 0.02, so 500 points give 10, half of a full meter of 20. Fullness is checked
// before feeding and the sum is not clamped, which is how 19 can become 21.
TEST(GameRules, PointsFillThePowerMeterHalfBuysABubbleAndAllBuysTheRest) {
    EXPECT_FLOAT_EQ(GameRules::PowerMeter::Fed(0, 500), 10);
    EXPECT_FLOAT_EQ(GameRules::PowerMeter::Fed(19, 100), 21) << "the last feed may pass full";
    EXPECT_FLOAT_EQ(GameRules::PowerMeter::Fed(20, 100), 20) << "a full meter takes no more";
    EXPECT_EQ(GameRules::PowerMeter::Phase(9.99f), -1);
    EXPECT_EQ(GameRules::PowerMeter::Phase(10), 0);
    EXPECT_EQ(GameRules::PowerMeter::Phase(20), 1);
    // Choices 0 and 1 cost 10 and leave the rest in the meter; choices 2 and 3 empty a full one.
    EXPECT_FLOAT_EQ(GameRules::PowerMeter::Spent(12, 0), 2);
    EXPECT_FLOAT_EQ(GameRules::PowerMeter::Spent(12, 1), 2);
    EXPECT_FLOAT_EQ(GameRules::PowerMeter::Spent(20, 2), 0);
    EXPECT_FLOAT_EQ(GameRules::PowerMeter::Spent(20, 3), 0);
}

TEST(GameRules, TheRatePromptAsksAtEverySixthWinOfARunUntilThePlayerHasRated) {
    int wins = 0;
    std::vector<int> asked;
    for (int win = 1; win <= 13; ++win)
        if (GameRules::WinAsksForRating(false, wins)) asked.push_back(win);
    EXPECT_EQ(asked, (std::vector<int>{6, 12}));
    // Thirteen wins are two full runs of six and one more, which stays in the counter.
    EXPECT_EQ(wins, 1) << "the count starts over at each prompt";
    for (int win = 0; win < 12; ++win) EXPECT_FALSE(GameRules::WinAsksForRating(true, wins));
    EXPECT_EQ(wins, 1) << "a rated player's wins are not counted";
}

}  // namespace
