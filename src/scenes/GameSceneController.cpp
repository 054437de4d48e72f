#include "scenes/GameSceneController.h"

#include "gameplay/GameplayController.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "scenes/AudioClipManager.h"
#include "scenes/MusicGame.h"

void GameSceneController::Awake() { instance = this; }

void GameSceneController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameSceneController::Start() {
    // The game scene asks for its music as it starts; the manager begins it a second later.
    if (AudioClipManager::instance) AudioClipManager::instance->PlayMusic(MusicGame::gameMusic);
    StartSequence(StartGame());
}

Sequence GameSceneController::StartGame() {
    co_await Wait(0);
    if (gamePlayController) gamePlayController->StartGame();
}

void GameSceneController::ShowGameScene() { Debug::Log("The board is ready"); }

void GameSceneController::UpdateBackClick() {}

void GameSceneController::PauseGame() {
    GameplayController* game = gamePlayController.get();
    if (!game || game->gameEnded) return;
    game->gamePaused = !game->gamePaused;
    SetPauseButtonInteractable(!game->gamePaused);
}

void GameSceneController::SetPauseButtonInteractable(bool interactable) {
    if (PauseButton) PauseButton->interactable = interactable;
}
