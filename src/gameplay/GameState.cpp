/*
 * Carries one game's numbers from a fresh record at the start, through score and shots, to what a
 * win or a lost run leaves in ProgressStore. Begin comes first; after it a puzzle goes through
 * BeginPuzzle and TakeLevel, an endless game through BeginEndless. A puzzle win is computed by
 * ResultsFor and written by StoreResults, and both KeepWinStored and SettleWin take that path.
 * They share progressBeforeWin_ and storedResults_, which are not reset here, so one GameState
 * serves one win.
 */
#include "gameplay/GameState.h"

#include <string>

#include "core/EventLog.h"
#include "data/CoinBalance.h"
#include "data/GameManager.h"
#include "data/GameSession.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "data/OwnLevelPlay.h"
#include "data/ProgressStore.h"
#include "data/RunState.h"
#include "platform/Debug.h"

GameState::GameState(GameSession& session) : session_(session) {}
GameState::~GameState() = default;

GameManager* GameState::record() { return GameManager::currentInstance; }

// On a second call the new record is built before the assignment destroys the old one, so both
// exist for a moment.
void GameState::Begin() { record_ = std::make_unique<GameManager>(); }

void GameState::BeginPuzzle() {
    GameManager* game = record();
    if (!game) return;
    game->CurrentScore = 0;
    const OwnLevelPlay::Game* own = OwnLevelPlay::Of(session_);
    // A shipped level's best is kept under its number and an own level's under its name. An own
    // level without a name has no key to look up, so its best starts at 0.
    game->CurrentHighScore = !own                ? ProgressStore::LevelHighScore(session_.level)
                             : own->name.empty() ? 0
                                                 : ProgressStore::OwnLevelHighScore(own->name);
    game->RequiredResource = 1;
}

void GameState::TakeLevel(const MapData& level) {
    GameManager* game = record();
    if (!game) return;
    game->RemainBubbleShoot = level.Moves;
    // A level without targets gets three zeros, which the view takes as "no markers" and never as
    // targets already reached.
    for (size_t k = 0; k < 3; ++k) game->StarTargets[k] = level.Targets ? (*level.Targets)[k] : 0;
    if (run) run->ClearUnlock();
}

void GameState::BeginEndless() {
    GameManager* game = record();
    if (!game) return;
    GameRules::StartEndless(*game);
    // The stored best is where this run's best starts, so a weaker run never lowers it.
    game->CurrentHighScore = ProgressStore::EndlessBest();
}

// With 100 points counted and a score of 250 in play, the meter is fed 150 and countedScore moves
// to 250. If the score then falls to 0, countedScore follows it down and nothing is fed.
bool GameState::FeedPowerMeter(bool inPlay) {
    const GameManager* game = record();
    if (!game) return false;
    const int score = game->CurrentScore;
    if (score < powerMeter.countedScore) powerMeter.countedScore = score;
    // Outside play countedScore still catches up with the score; otherwise those points would be
    // fed in one lump at the next call in play.
    if (score == powerMeter.countedScore || !inPlay) {
        powerMeter.countedScore = score;
        return false;
    }
    powerMeter.progress = GameRules::PowerMeter::Fed(powerMeter.progress, score - powerMeter.countedScore);
    powerMeter.countedScore = score;
    return true;
}

void GameState::AddShots(int shots) {
    if (GameManager* game = record()) game->RemainBubbleShoot += shots;
}

bool GameState::SecondChanceOffered(bool levelPlayable) const {
    const GameManager* game = record();
    return game && rules.SecondChanceOffered(*game, session_.mode, levelPlayable);
}

void GameState::TakeSecondChance() {
    if (GameManager* game = record()) rules.TakeSecondChance(*game);
}

namespace {
// The best can only rise here. It is written and saved even when it has not changed.
void KeepEndlessBest(GameManager& game) {
    if (game.CurrentHighScore < game.CurrentScore) game.CurrentHighScore = game.CurrentScore;
    ProgressStore::SetEndlessBest(game.CurrentHighScore);
    ProgressStore::Save();
}
}  // namespace

void GameState::EndEndlessLevel() {
    GameManager* game = record();
    if (!game) return;
    game->EndlessLastScore = game->CurrentScore;
    KeepEndlessBest(*game);
}

void GameState::EndEndlessRun() {
    GameManager* game = record();
    // A score that only equals the best writes nothing.
    if (game && game->CurrentScore > game->CurrentHighScore) KeepEndlessBest(*game);
}

bool GameState::NextEndlessLevel() {
    GameManager* game = record();
    return game && GameRules::NextEndlessLevel(*game, session_.level);
}

PuzzleResults GameState::ResultsFor(int finalScore) {
    const GameManager* game = record();
    const int level = session_.level;
    const OwnLevelPlay::Game* own = OwnLevelPlay::Of(session_);
    // Taken on the first call and kept. Read again after StoreResults, the store would already
    // hold this win, and a second settlement would be measured against itself.
    if (!progressBeforeWin_) {
        if (!own)
            progressBeforeWin_ =
                StoredLevelProgress{ProgressStore::LevelStars(level), ProgressStore::LevelHighScore(level),
                                    ProgressStore::Coins()};
        else if (own->name.empty())
            progressBeforeWin_ = StoredLevelProgress{0, 0, ProgressStore::Coins()};
        else
            progressBeforeWin_ =
                StoredLevelProgress{ProgressStore::OwnLevelStars(own->name),
                                    ProgressStore::OwnLevelHighScore(own->name), ProgressStore::Coins()};
    }
    // Without a record the targets are all zero, and the settlement still runs.
    const std::array<int, 3> targets = game ? game->StarTargets : std::array<int, 3>{};
    const LevelTerms terms = own ? LevelTerms::Own() : LevelTerms::Shipped(GlobalData::LEVEL_COUNT);
    return SettlePuzzle(level, targets, finalScore, *progressBeforeWin_, terms);
}

void GameState::StoreResults(const PuzzleResults& results) {
    const int level = session_.level;
    if (const OwnLevelPlay::Game* own = OwnLevelPlay::Of(session_)) {
        if (!own->name.empty()) {
            ProgressStore::SetOwnLevelHighScore(own->name, results.highScore);
            ProgressStore::SetOwnLevelStars(own->name, results.bestStars);
        }
    } else {
        ProgressStore::SetLevelHighScore(level, results.highScore);
        ProgressStore::SetLevelStars(level, results.bestStars);
    }
    // An unlockedLevel of 0 means this win opens nothing.
    if (results.unlockedLevel > 0) {
        ProgressStore::UnlockLevel(results.unlockedLevel);
        if (run) run->Unlocked(results.unlockedLevel);
    }
    // Only what this settlement adds to what the win paid already: coins the shop counted in
    // between stay counted.
    const int paid = storedResults_ ? storedResults_->coinsEarned : 0;
    // A win first stored with 30 coins pays 30. If it settles later at 50, paid is 30 and only 20
    // more are added; a lower second result gives a negative difference.
    ProgressStore::SetCoins(CoinBalance::Sum(ProgressStore::Coins(), results.coinsEarned - paid));
    ProgressStore::Save();
    // Replaced only after `paid` was read from the old value, or the difference would always be
    // zero.
    storedResults_ = results;
    earnedStars = results.stars;
}

bool GameState::KeepWinStored(int finalScore) {
    if (!session_.puzzle()) return false;
    const PuzzleResults results = ResultsFor(finalScore);
    // The whole result is compared, not just the score, so any changed field leads to a new write.
    if (storedResults_ && *storedResults_ == results) return false;
    StoreResults(results);
    return true;
}

bool GameState::SettleWin() {
    GameManager* game = record();
    if (!game) return false;
    const PuzzleResults results = ResultsFor(game->CurrentScore);
    // Nothing is logged when the win was not stored earlier, as there is no expected score to
    // compare with.
    if (storedResults_ && storedResults_->score != results.score)
        Debug::Log("Results: the game ended on " + std::to_string(results.score) + " points, not the " +
                   std::to_string(storedResults_->score) + " expected at the win; stored again");
    const bool stored = !storedResults_ || *storedResults_ != results;
    if (stored) StoreResults(results);
    // Set even when nothing was written, because the record still holds the best that BeginPuzzle
    // read before the win.
    game->CurrentHighScore = results.highScore;
    EventLog::Record("results score " + std::to_string(results.score) + " stars " +
                     std::to_string(results.stars) + " best " + std::to_string(results.bestStars) + " high " +
                     std::to_string(results.highScore));
    return stored;
}

bool GameState::WinAsksForRating() {
    int uncounted = 0;  // a game outside a run counts its win nowhere
    return GameRules::WinAsksForRating(ProgressStore::Rated(), run ? run->winsSinceRatePrompt : uncounted);
}
