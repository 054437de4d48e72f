#pragma once
#include <memory>
#include <optional>

#include "gameplay/GameRules.h"
#include "gameplay/PuzzleResults.h"

class GameManager;
class MapData;
struct GameSession;
struct RunState;

// Where one game stands and the rules that move it on, apart from how it is shown: the record
// (score, combo, shots, targets, made afresh at every start), the outcome and the second chance,
// and what the game's end earns and stores (a won level's stars, best, coins and unlock; an
// endless run's best). It works on numbers and the progress store alone, so a whole game's
// course is tested without a scene; the gameplay controller owns one, feeds it what the board
// reports and shows what it decides.
class GameState {
  public:
    using Outcome = GameRules::Outcome;

    // The session is the game's (the controller's): its mode and level are read as they stand,
    // and an endless game moves its level on.
    explicit GameState(GameSession& session);
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    GameRules rules;
    // Stars this game earned (puzzle wins only; 0 otherwise).
    int earnedStars = 0;
    // The run this game is part of (the game scene's builder hands it over): a win's unlock is
    // noted there for the map, and the wins towards the rate prompt are counted there.
    RunState* run = nullptr;

    // The power meter (GameRules::PowerMeter): how full it is, and the score it has taken in.
    struct PowerMeterState {
        float progress = 0;
        int countedScore = 0;
    };
    PowerMeterState powerMeter;

    // The record the rules work on: the newest one made, which is this game's once it has begun
    // (a board test may make its own).
    static GameManager* record();

    // A fresh record; from now on the newest one.
    void Begin();
    // A puzzle level's first numbers: no score, the stored best, one dragon to free.
    void BeginPuzzle();
    // The level's shots and star targets, once its board has read it; the run's unlock notice
    // from an earlier win is done with.
    void TakeLevel(const MapData& level);
    // An endless game's first numbers: no shot limit, the first target, the stored best.
    void BeginEndless();

    // Feeds the power meter what the score gained since it last looked, while the game is in
    // play (the points of the end of a game do not count); true when it took any. A score below
    // what it counted is a new game's.
    bool FeedPowerMeter(bool inPlay);

    // Shots bought in the shop or from the power meter.
    void AddShots(int shots);

    // Offered once, after a puzzle level of the catalog is lost with no shot left.
    bool SecondChanceOffered(bool levelPlayable) const;
    // The shots of a second chance, paid for by the caller; play resumes.
    void TakeSecondChance();

    // An endless level is won: its score is where the next target counts from, and a new best
    // is stored at once (the run ends in a defeat or a closed window, which store nothing).
    void EndEndlessLevel();
    // An endless run is lost: a score past the best is the new best, stored at once.
    void EndEndlessRun();
    // Play goes on to the next endless level: the next target, the session's next level; true
    // when that level adds a colour.
    bool NextEndlessLevel();

    // A won puzzle level's results for a final score, from what the store held before the win
    // (read once, so a win stored twice is not paid twice).
    PuzzleResults ResultsFor(int finalScore);
    // Stores what `finalScore` earns when it differs from what this win stored last; true when
    // it wrote. A win is kept from the moment it is known, so a game closed during the
    // celebration loses nothing.
    bool KeepWinStored(int finalScore);
    // The results of the score as it stands, taken as final: stored when they differ from what
    // was stored (logged when the expected score was not met), the record's best set, written
    // to the event log. True when it wrote to the store.
    bool SettleWin();
    // Counts this puzzle win towards the rate prompt; true when it should ask.
    bool WinAsksForRating();
    // What this win stored last; null before the win.
    const PuzzleResults* storedResults() const { return storedResults_ ? &*storedResults_ : nullptr; }

  private:
    void StoreResults(const PuzzleResults& results);

    GameSession& session_;
    std::unique_ptr<GameManager> record_;
    // What the store held for this level before the win, and what the win has stored since.
    std::optional<StoredLevelProgress> progressBeforeWin_;
    std::optional<PuzzleResults> storedResults_;
};
