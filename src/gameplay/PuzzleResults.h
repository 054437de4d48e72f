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
    int coinsEarned = 1;    // one per star where the level pays
    int coins = 0;          // the balance after the win
    int unlockedLevel = 0;  // the level this win opens, 0 after the last level

    bool operator==(const PuzzleResults&) const = default;
};

// What a level's win may pay and open. A shipped level pays a coin a star and opens the next one
// (none after the catalog's last); a level anyone can make pays nothing and opens nothing, or an
// easy one would be a coin mine.
struct LevelTerms {
    bool paysCoins = true;
    int lastLevel = 0;  // a win opens the next level below this one; 0: it opens none

    static LevelTerms Shipped(int lastLevel) { return {true, lastLevel}; }
    static LevelTerms Own() { return {false, 0}; }
};

// targets are the one-, two- and three-star scores; the one-star target is never needed, since
// a win is worth a star whatever the score.
PuzzleResults SettlePuzzle(int level, const std::array<int, 3>& targets, int finalScore,
                           const StoredLevelProgress& before, const LevelTerms& terms);
