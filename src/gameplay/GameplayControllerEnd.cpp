// The end of a game and the power-ups' effect on play.
#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "platform/Debug.h"

// The full results (bonus shots, stars, coins, unlocks, menus) come with the end-of-game
// work; for now the game stops and the cat shows the outcome.
Sequence GameplayController::StartVictorySequence() {
    UpdateHUD();
    SetState("state3", true);
    Debug::Log("Level won");
    co_return;
}

Sequence GameplayController::StartEndlessVictorySequence() {
    SetState("state3", true);
    Debug::Log("Endless level won");
    co_return;
}

Sequence GameplayController::StartDefeatSequence() {
    UpdateHUD();
    co_await Wait(0.5);
    SetState("state4", false);
    Debug::Log("Level lost");
}

void GameplayController::PowerUp(int id) {
    GameManager* game = GameManager::currentInstance;
    if (id == 0 || id == 1) {
        int kind = id == 0 ? 27 : 26;
        if (_loadedBubble) {
            _loadedBubble->SetBubbleColor(kind, 0, false);
            if (_shootArrow) _shootArrow->UpdateDotColor(kind);
        } else if (_waitingBubble) {
            _waitingBubble->SetBubbleColor(kind, 0, false);
        }
    } else if (id == 2) {
        _arrowUpgraded = true;
    } else if (id == 3 && game) {
        game->RemainBubbleShoot += 5;
    }
}

void GameplayController::ContinuePlayEndless(float boardBoost) {
    GameManager* game = GameManager::currentInstance;
    if (!game) return;
    gameEnded = false;
    gamePaused = false;
    outcome = Outcome::None;
    if (gameSceneController) gameSceneController->SetPauseButtonInteractable(true);
    for (auto* part : {&mainGameplayObject, &hudContainObjects1, &hudContainObjects2})
        if (*part) (*part)->SetActive(true);
    game->EndlessTargetScore =
        int(float(game->EndlessLastScore + GlobalData::ENDLESS_TARGET_EACHLEVEL) * 1.1f);
    GlobalData::SetCurrentLevel(GlobalData::GetCurrentLevel() + 1);
    WriteLevelLabels();
    int level = GlobalData::GetCurrentLevel();
    if (_bubbleBoard) {
        if (level >= 2 && level % GlobalData::LEVELUP_RATE == 0) _bubbleBoard->increaseBubbleType();
        _bubbleBoard->ResetBoardPosition();
        _bubbleBoard->transform().Translate({0, boardBoost, 0});
    }
}
