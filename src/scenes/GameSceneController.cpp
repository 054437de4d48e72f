#include "scenes/GameSceneController.h"

#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/SceneManager.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameSceneBuilder.h"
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

void GameSceneController::UpdateBackClick() {
    bool menuShown = (WinMenu && WinMenu->activeSelf()) || (LoseMenu && LoseMenu->activeSelf());
    if (menuShown) DoAction(2);
}

void GameSceneController::PauseGame() {
    GameplayController* game = gamePlayController.get();
    if (!game || game->gameEnded) return;
    game->gamePaused = !game->gamePaused;
    SetPauseButtonInteractable(!game->gamePaused);
}

void GameSceneController::SetPauseButtonInteractable(bool interactable) {
    if (PauseButton) PauseButton->interactable = interactable;
}

void GameSceneController::DoAction(int index) {
    int level = GlobalData::GetCurrentLevel();
    if (index == 0 && GlobalData::gameMode == GlobalData::ENDLESS_MODE) {
        for (auto* shown : {&PopupBackground, &WinMenu, &LoseMenu})
            if (*shown) (*shown)->SetActive(false);
        if (gamePlayController) gamePlayController->ContinuePlayEndless(0);
        return;
    }
    if (index < 0 || index > 2) return;
    // After the last level the next one is the first.
    if (index == 0) GlobalData::SetCurrentLevel(level % 120 + 1);
    SceneManager::LoadScene(GameSceneName());
}
