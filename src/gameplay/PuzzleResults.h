#pragma once
#include <array>

// What a won puzzle level earns, worked out from numbers alone so the rules can be checked
// without a scene: the final score (bonus points included), the level's record and what the
// player had stored before this win. Storing and showing the results is the caller's part.
struct StoredLevelProgress {
    int bestStars = 0;  // the level's best so far, 0..3
    int highScore = 0;  // the level's high score so far
    int coins = 0;      // the balance before this win
};

struct PuzzleResults {
    int score = 0;
    int stars = 1;      // this game's: a win always earns at least one
    int bestStars = 1;  // the level's best after this game
    int highScore = 0;  // the level's high score after this game
    bool newHighScore = false;
    int coinsEarned = 1;    // one per star
    int coins = 0;          // the balance after the win
    int unlockedLevel = 0;  // the level this win opens, 0 after the last level

    bool operator==(const PuzzleResults&) const = default;
};

// targets are the one-, two- and three-star scores; the one-star target is never needed, since
// a win is worth a star whatever the score. lastLevel is the number of the catalog's last level.
PuzzleResults SettlePuzzle(int level, const std::array<int, 3>& targets, int finalScore,
                           const StoredLevelProgress& before, int lastLevel);
