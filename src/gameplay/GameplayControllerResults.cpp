// A won puzzle level's results: what is still to score, the results kept stored by the game's
// state as the score grows, and their showing once every point has landed.
#include <algorithm>
#include <cstdint>

#include "board/Bubble.h"
#include "data/GameManager.h"
#include "data/ProgressStore.h"
#include "gameplay/GameplayController.h"
#include "gameplay/ShopController.h"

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
    const GameManager* game = GameState::record();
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

void GameplayController::ResultsStored() {
    if (ShopController* shop = ShopController::Instance) shop->ReloadBalance();
}

void GameplayController::KeepResultsStored() {
    if (state.KeepWinStored(ExpectedFinalScore())) ResultsStored();
}

int GameplayController::SettlePuzzleResults() {
    if (!GameState::record()) return 0;
    if (state.SettleWin()) ResultsStored();
    const PuzzleResults& results = *state.storedResults();
    view.ShowWinResults(results, ProgressStore::Coins());
    return results.stars;
}
