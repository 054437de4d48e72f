// What a won puzzle level earns, from the final score, the level's targets and what was stored.
#include "gameplay/PuzzleResults.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Runs a table of finished levels through SettlePuzzle and compares the result field by field with
// values worked out by hand. Each row holds the level played, the final score and what was stored
// before, and the three targets are shared by all rows. Many rows sit on an edge of the rules,
// such as a score exactly on a target or one short of it.
TEST(PuzzleResults, StarsBestHighScoreCoinsAndUnlockFollowTheScoreAndWhatWasStored) {
    const std::array<int, 3> targets{1000, 2000, 3000};
    struct Case {
        const char* name;
        int level, score;
        StoredLevelProgress before;
        PuzzleResults expected;
        // Stands last so that a row may leave it out and take 120 shipped levels; there level 5
        // opens 6, while level 120 opens 0.
        LevelTerms terms = LevelTerms::Shipped(120);
    };
    // As an example, score 2500 against a stored {3, 4000, 7} earns 2 stars, keeps the best of 3
    // and the 4000, and makes 7 + 2 = 9 coins.
    const Case cases[] = {
        {"below the one-star target still one star", 5, 400, {0, 0, 0}, {400, 1, 1, 400, true, 1, 1, 6}},
        {"exactly on the two-star target", 5, 2000, {0, 0, 0}, {2000, 2, 2, 2000, true, 2, 2, 6}},
        {"one short of three stars", 5, 2999, {0, 0, 10}, {2999, 2, 2, 2999, true, 2, 12, 6}},
        {"three stars", 7, 3000, {1, 2500, 4}, {3000, 3, 3, 3000, true, 3, 7, 8}},
        {"a stored best of three stays", 5, 2500, {3, 4000, 7}, {2500, 2, 3, 4000, false, 2, 9, 6}},
        {"an equal score is no new high score", 5, 1500, {1, 1500, 0}, {1500, 1, 1, 1500, false, 1, 1, 6}},
        {"the last level unlocks nothing", 120, 2500, {0, 0, 0}, {2500, 2, 2, 2500, true, 2, 2, 0}},
        {"a damaged best is held to three", 5, 1200, {9, 0, 0}, {1200, 1, 3, 1200, true, 1, 1, 6}},
        {"a full purse stays full", 5, 3000, {0, 0, INT32_MAX}, {3000, 3, 3, 3000, true, 3, INT32_MAX, 6}},
        {"an own level pays and opens nothing",
         1000,
         3000,
         {1, 2500, 9},
         {3000, 3, 3, 3000, true, 0, 9, 0},
         LevelTerms::Own()},
        {"an own level keeps its best",
         1000,
         1200,
         {3, 2500, 0},
         {1200, 1, 3, 2500, false, 0, 0, 0},
         LevelTerms::Own()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleResults r = SettlePuzzle(c.level, targets, c.score, c.before, c.terms);
        EXPECT_EQ(r.score, c.expected.score);
        EXPECT_EQ(r.stars, c.expected.stars);
        EXPECT_EQ(r.bestStars, c.expected.bestStars);
        EXPECT_EQ(r.highScore, c.expected.highScore);
        EXPECT_EQ(r.newHighScore, c.expected.newHighScore);
        EXPECT_EQ(r.coinsEarned, c.expected.coinsEarned);
        EXPECT_EQ(r.coins, c.expected.coins);
        EXPECT_EQ(r.unlockedLevel, c.expected.unlockedLevel);
    }
}

}  // namespace
