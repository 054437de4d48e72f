/*
 * Computes scores, shot counts, targets and meter values on the game's record, leaving it to the
 * caller to act on the results. Most functions are static and work on what they are passed; only
 * the outcome and the second-chance flag live in the object, and taking a second chance sets the
 * flag before clearing the outcome.
 */
#include "gameplay/GameRules.h"

#include <algorithm>
#include <climits>

#include "data/GameManager.h"

void GameRules::StartEndless(GameManager& game) {
    game.RequiredResource = -1;
    game.RemainBubbleShoot = -1;
    game.EndlessLastScore = 0;
    game.EndlessTargetScore = ENDLESS_STEP;
}

int GameRules::GivePoints(GameManager& game, int points) {
    // For example, 40 points at combo 3 give 40 + 5 * 3 = 55.
    const int given = points + COMBO_POINTS * game.ComboCount;
    game.CurrentScore += given;
    return given;
}

bool GameRules::FreeDragon(GameManager& game, Mode mode) {
    game.CurrentResource += 1;
    // The mode test matters: an endless game requires -1 dragons, which any count would meet.
    return game.CurrentResource >= game.RequiredResource && mode == GameModeNames::PUZZLE_MODE;
}

bool GameRules::ShotAvailable(const GameManager& game) { return game.RemainBubbleShoot != 0; }

void GameRules::UseShot(GameManager& game) { game.RemainBubbleShoot -= 1; }

void GameRules::LoseShot(GameManager& game) {
    game.RemainBubbleShoot = std::max(0, game.RemainBubbleShoot - 1);
}

float GameRules::StarBarFill(const GameManager& game, Mode mode) {
    float fill = 0;
    // In 64 bits: targets and scores near the largest int must not wrap.
    if (mode == GameModeNames::PUZZLE_MODE) {
        const int top = game.StarTargets[2];
        // A top target of 30000 makes the bar full at 33000.
        int64_t full = int64_t(top) + (int64_t(top) * 10) / 100;
        fill = full > 0 ? float(double(game.CurrentScore) / double(full)) : 0.f;
    } else {
        int64_t span = int64_t(game.EndlessTargetScore) - game.EndlessLastScore;
        fill = span != 0 ? float(double(int64_t(game.CurrentScore) - game.EndlessLastScore) / double(span))
                         : 0.f;
    }
    return std::min(fill, 1.f);
}

bool GameRules::SecondChanceOffered(const GameManager& game, Mode mode, bool levelPlayable) const {
    return mode == GameModeNames::PUZZLE_MODE && outcome == Outcome::Lost && !secondChanceTaken &&
           levelPlayable && game.RemainBubbleShoot <= 0;
}

void GameRules::TakeSecondChance(GameManager& game) {
    secondChanceTaken = true;
    game.RemainBubbleShoot += SECOND_CHANCE_SHOTS;
    Resume();
}

bool GameRules::NextEndlessLevel(GameManager& game, int& level) {
    // Reads the last score, so that must be set before the call: 12000 gives (12000 + 10000) * 1.1
    // = 24200.
    game.EndlessTargetScore = int(float(game.EndlessLastScore + ENDLESS_STEP) * 1.1f);
    ++level;
    return level >= 2 && level % ENDLESS_COLOUR_EVERY == 0;
}

int GameRules::ExpectedFinalScore(const GameManager& game, int64_t owedPoints, int64_t owedGivings,
                                  int64_t bullets) {
    // Every point given from now on carries the combo bonus of the shot that ended the game.
    const int64_t combo = COMBO_POINTS * int64_t(game.ComboCount);
    int64_t score = game.CurrentScore + owedPoints + owedGivings * combo;
    // An endless game's negative counter adds no shots here.
    const int64_t shotsLeft = std::max(0, game.RemainBubbleShoot) + bullets;
    // With score 1000, combo 2, 100 points owed over 3 givings and 5 shots left: 1000 + 100 + 30 +
    // 5 * 60 = 1430.
    score += shotsLeft * (BONUS_BUBBLE_POINTS + combo);
    return int(std::clamp<int64_t>(score, INT32_MIN, INT32_MAX));
}

float GameRules::PowerMeter::Fed(float progress, int points) {
    // The last feed may overshoot: 19 plus 100 points gives 21.
    return progress < FULL ? progress + float(points) * PER_POINT : progress;
}

int GameRules::PowerMeter::Phase(float progress) {
    if (progress >= FULL) return 1;
    if (progress >= HALF) return 0;
    return -1;
}

float GameRules::PowerMeter::Spent(float progress, int power) {
    if (power == 2 || power == 3) return 0;
    // A full meter of 20 keeps 10, enough for another bubble.
    if (power == 0 || power == 1) return progress - HALF;
    return progress;
}

bool GameRules::WinAsksForRating(bool rated, int& winsSincePrompt) {
    if (rated) return false;
    winsSincePrompt += 1;
    if (winsSincePrompt % RATE_PROMPT_EVERY != 0) return false;
    // Restarts the count, so the next prompt takes six more wins.
    winsSincePrompt = 0;
    return true;
}
