// A won puzzle level's results: worked out from the score the game will end on, stored as soon
// as they are known and again only if the final score turns out otherwise, and shown once every
// point has landed.
#include <algorithm>
#include <cstdint>
#include <string>

#include "board/Bubble.h"
#include "core/EventLog.h"
#include "data/CoinBalance.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "data/ProgressStore.h"
#include "gameplay/GameplayController.h"
#include "gameplay/LevelUnlockNotice.h"
#include "gameplay/ShopController.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/Text.h"

void GameplayController::StartScoringSequence(Sequence sequence, int points) {
    // Those that have scored go, so that a long endless run does not pile them up.
    std::erase_if(scoringSequences_, [](const auto& entry) { return !entry.first.running(); });
    SequenceRef started = StartSequence(std::move(sequence));
    if (started.running()) scoringSequences_.emplace_back(started, points);
}

bool GameplayController::PointsToCome() {
    std::erase_if(scoringSequences_, [](const auto& entry) { return !entry.first.running(); });
    return !scoringSequences_.empty() || !KillList.empty() || !DropList.empty();
}

int GameplayController::ExpectedFinalScore() const {
    const GameManager* game = GameManager::currentInstance;
    if (!game) return 0;
    int64_t owedPoints = 0, owedGivings = 0;
    for (const auto& [sequence, points] : scoringSequences_)
        if (sequence.running()) owedPoints += points, ++owedGivings;
    const int64_t listed = int64_t(KillList.size() + DropList.size());
    owedPoints += listed * Bubble::POP_POINTS;
    owedGivings += listed;
    // Shots in flight or still on the launcher each go up as a bonus bubble too.
    int64_t bullets = (_loadedBubble ? 1 : 0) + (_waitingBubble ? 1 : 0);
    for (const auto& shot : _flyingBubbles) bullets += shot ? 1 : 0;
    return GameRules::ExpectedFinalScore(*game, owedPoints, owedGivings, bullets);
}

PuzzleResults GameplayController::ResultsFor(int finalScore) {
    const GameManager* game = GameManager::currentInstance;
    const int level = session.level;
    // Taken once, before this win writes anything: every later settlement of the same win
    // starts from it, so a result stored twice is not paid twice.
    if (!progressBeforeWin_)
        progressBeforeWin_ = StoredLevelProgress{
            ProgressStore::LevelStars(level), ProgressStore::LevelHighScore(level), ProgressStore::Coins()};
    std::array<int, 3> targets = game ? game->StarTargets : std::array<int, 3>{};
    return SettlePuzzle(level, targets, finalScore, *progressBeforeWin_, GlobalData::LEVEL_COUNT);
}

void GameplayController::StoreResults(const PuzzleResults& results) {
    const int level = session.level;
    ProgressStore::SetLevelHighScore(level, results.highScore);
    ProgressStore::SetLevelStars(level, results.bestStars);
    if (results.unlockedLevel > 0) {
        ProgressStore::UnlockLevel(results.unlockedLevel);
        LevelUnlockNotice::NewUnlockedLevel = results.unlockedLevel;
        LevelUnlockNotice::needUpdateMoveSquirrelIcon = true;
    }
    // Only what this settlement adds to what the win paid already: coins the shop counted in
    // between stay counted.
    const int paid = storedResults_ ? storedResults_->coinsEarned : 0;
    ProgressStore::SetCoins(CoinBalance::Sum(ProgressStore::Coins(), results.coinsEarned - paid));
    ProgressStore::Save();
    storedResults_ = results;
    earnedStars = results.stars;
    if (ShopController* shop = ShopController::Instance) shop->ReloadBalance();
}

void GameplayController::KeepResultsStored() {
    if (session.mode != GlobalData::PUZZLE_MODE) return;
    PuzzleResults results = ResultsFor(ExpectedFinalScore());
    if (!storedResults_ || *storedResults_ != results) StoreResults(results);
}

int GameplayController::SettlePuzzleResults() {
    GameManager* game = GameManager::currentInstance;
    if (!game) return 0;
    PuzzleResults results = ResultsFor(game->CurrentScore);
    if (storedResults_ && storedResults_->score != results.score)
        Debug::Log("Results: the game ended on " + std::to_string(results.score) + " points, not the " +
                   std::to_string(storedResults_->score) + " expected at the win; stored again");
    if (!storedResults_ || *storedResults_ != results) StoreResults(results);
    game->CurrentHighScore = results.highScore;
    if (results.newHighScore && HighScoreStamp)
        if (auto* stamp = HighScoreStamp->GetComponent<Animation>()) stamp->Play("ShrinkToOne");
    EventLog::Record("results score " + std::to_string(results.score) + " stars " +
                     std::to_string(results.stars) + " best " + std::to_string(results.bestStars) + " high " +
                     std::to_string(results.highScore));

    if (txtWinScore) txtWinScore->text = "Score: " + std::to_string(results.score);
    if (txtWinHighScore) txtWinHighScore->text = "Highscore: " + std::to_string(results.highScore);
    if (txtWinCoin) txtWinCoin->text = "Coin: " + std::to_string(ProgressStore::Coins());
    return results.stars;
}
