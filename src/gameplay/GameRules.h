#pragma once
#include <cstdint>

#include "data/GameMode.h"

class GameManager;

// The rules of one game, apart from how it is shown: points and their combo bonus, the combo that
// upgrades the loaded bullet, shots used and lost, the freed dragons that drop a puzzle board,
// the star bar, the outcome and the second chance, an endless game's next level and the score a
// game will end on. Plain numbers on the game's record (GameManager) and its mode (the
// session's), so that they are tested without a scene; the gameplay controller owns one, applies
// it and shows what it decides (HUD, menus, animations, sounds). A won level's stars, best and
// coins are SettlePuzzle's (PuzzleResults.h); the shop's prices are ShopController::PriceOf.
class GameRules {
  public:
    enum class Outcome { None, Won, Lost };

    // Every point given carries this much per step of the combo of the shot that earned it.
    static constexpr int COMBO_POINTS = 5;
    // A combo of every sixth step turns the loaded bullet into a special one.
    static constexpr int UPGRADE_EVERY = 6;
    // A shot left at a puzzle win goes up as a bonus bubble worth this much (plus the combo).
    static constexpr int BONUS_BUBBLE_POINTS = 50;
    // A puzzle level lost for want of shots offers, once a game, more shots for coins.
    static constexpr int SECOND_CHANCE_SHOTS = 5, SECOND_CHANCE_PRICE = 20;
    // The shop's "five more shots".
    static constexpr int BOUGHT_SHOTS = 5;
    // An endless level's target: this much past the score the last level ended on, and 10 % more.
    static constexpr int ENDLESS_STEP = 10000;
    // Every third endless level (from the second on) adds a colour.
    static constexpr int ENDLESS_COLOUR_EVERY = 3;

    using Mode = GameModeNames::GameMode;

    Outcome outcome = Outcome::None;
    bool secondChanceTaken = false;

    // The record of an endless game as it starts: no dragons to free, no shot limit, the first
    // target.
    static void StartEndless(GameManager& game);
    // Scores a pop, drop or bonus worth `points` with the combo bonus; returns what it gave.
    static int GivePoints(GameManager& game, int points);
    static bool ComboUpgradesBullet(int combo) { return combo > 0 && combo % UPGRADE_EVERY == 0; }
    // Counts a freed dragon; true when it is the last one a puzzle level asks for, which drops
    // the whole board.
    static bool FreeDragon(GameManager& game, Mode mode);
    // A bullet can be made while the counter is not at 0; each one made takes a shot. (An
    // endless game starts the counter below zero and has no limit.)
    static bool ShotAvailable(const GameManager& game);
    static void UseShot(GameManager& game);
    // A shot lost to the lost-shot notice; the counter never goes below 0 this way.
    static void LoseShot(GameManager& game);
    // How full the star bar is, 0 to 1: a puzzle bar is full at 110 % of the three-star target
    // (empty for a level without targets), an endless one runs from the last level's score to
    // the target.
    static float StarBarFill(const GameManager& game, Mode mode);

    void Win() { outcome = Outcome::Won; }
    void Lose() { outcome = Outcome::Lost; }
    // Play goes on after an end (a second chance, the next endless level).
    void Resume() { outcome = Outcome::None; }
    // Offered once, after a puzzle level of the catalog is lost with no shot left.
    bool SecondChanceOffered(const GameManager& game, Mode mode, bool levelPlayable) const;
    // The shots of a second chance paid for; play resumes.
    void TakeSecondChance(GameManager& game);
    // An endless level won and played on: the next target, the next level; true when that level
    // adds a colour.
    static bool NextEndlessLevel(GameManager& game, int& level);
    // The score the game ends on once the points still owed have landed: `owedPoints` over
    // `owedGivings` pops and falls to come (each with the combo bonus), plus a bonus bubble for
    // every shot left: on the counter, and the `bullets` made (loaded, waiting or in flight).
    // Within the range of an int.
    static int ExpectedFinalScore(const GameManager& game, int64_t owedPoints, int64_t owedGivings,
                                  int64_t bullets);

    // A puzzle win counted towards the rate prompt, which asks at every RATE_PROMPT_EVERY-th win
    // of a run (counted in `winsSincePrompt`) until the player has rated.
    static constexpr int RATE_PROMPT_EVERY = 6;
    static bool WinAsksForRating(bool rated, int& winsSincePrompt);

    // The power meter: points scored in play fill it; half of it buys a wild or a bomb bubble,
    // all of it the longer guide or more shots.
    struct PowerMeter {
        static constexpr float FULL = 20.f;
        static constexpr float HALF = 10.f;
        static constexpr float PER_POINT = 0.02f;

        // The meter after `points` more were scored (a full meter takes no more).
        static float Fed(float progress, int points);
        // What it buys: -1 nothing, 0 a wild or a bomb bubble, 1 anything.
        static int Phase(float progress);
        // The meter after a power is bought: the guide and the shots empty it, a bubble takes
        // half.
        static float Spent(float progress, int power);
    };
};
