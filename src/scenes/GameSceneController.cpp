#include "scenes/GameSceneController.h"

#include "gameplay/GameplayController.h"
#include "platform/Button.h"
#include "data/GlobalData.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneNames.h"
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

namespace {
bool TappedThisFrame() {
    bool tapped = Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::touchCount() && !tapped; ++i)
        tapped = Input::GetTouch(i).phase == TouchPhase::Began;
    return tapped;
}
}  // namespace

void GameSceneController::UpdateBackClick() {
    GameplayController* game = gamePlayController.get();
    if (game && !game->levelError.empty()) {
        GoOnFromLevelError();
        return;
    }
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

void GameSceneController::Update() {
    GameplayController* game = gamePlayController.get();
    if (game && !game->levelError.empty()) {
        // The error panel stays until the player asks to go on; a tap already on its way
        // does not skip it.
        errorShownFor_ += Time::deltaTime;
        if (errorShownFor_ >= 0.3f && (TappedThisFrame() || Input::GetKeyDown(KeyCode::Return)))
            GoOnFromLevelError();
        return;
    }
}

void GameSceneController::GoOnFromLevelError() {
    if (leaving_) return;
    leaving_ = true;
    LoadingSceneController::AsyncLoadScene(SceneNames::LevelSelect, true);
}

void GameSceneController::DoAction(int index) {
    int level = GlobalData::GetCurrentLevel();
    if (index == 0 && GlobalData::gameMode == GlobalData::ENDLESS_MODE) {
        for (auto* shown : {&PopupBackground, &WinMenu, &LoseMenu})
            if (*shown) (*shown)->SetActive(false);
        if (gamePlayController) gamePlayController->ContinuePlayEndless(0);
        return;
    }
    if (index < 0 || index > 2 || leaving_) return;
    leaving_ = true;
    // After the last level the next one is the first.
    if (index == 0) GlobalData::SetCurrentLevel(level % GlobalData::LEVEL_COUNT + 1);
    SceneManager::LoadScene(GameSceneName());
}
