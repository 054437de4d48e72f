/*
 * Tests the final score against the star targets from the highest down, then merges the outcome
 * with the stored progress.
 */
#include "gameplay/PuzzleResults.h"

#include <algorithm>

#include "data/CoinBalance.h"

PuzzleResults SettlePuzzle(int level, const std::array<int, 3>& targets, int finalScore,
                           const StoredLevelProgress& before, const LevelTerms& terms) {
    PuzzleResults r;
    r.score = finalScore;
    r.stars = finalScore >= targets[2] ? 3 : finalScore >= targets[1] ? 2 : 1;
    // A stored value outside 0 to 3 is pulled into range first, so 7 counts as 3, and a poorer
    // replay never lowers the best.
    r.bestStars = std::max(std::clamp(before.bestStars, 0, 3), r.stars);
    r.newHighScore = finalScore > before.highScore;
    r.highScore = r.newHighScore ? finalScore : before.highScore;
    r.coinsEarned = terms.paysCoins ? r.stars : 0;
    r.coins = CoinBalance::Sum(before.coins, r.coinsEarned);
    r.unlockedLevel = level < terms.lastLevel ? level + 1 : 0;
    return r;
}
