#include "scenes/GameSceneController.h"

#include "gameplay/GameplayController.h"
#include "platform/Button.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "scenes/GameSceneBuilder.h"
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
    if (game && !game->levelError.empty()) GoOnFromLevelError();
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
    if (!game || GlobalData::gameMode != GlobalData::PUZZLE_MODE) return;
    if (game->outcome == GameplayController::Outcome::None) return;
    if (!resultPanel_) {
        endedFor_ += Time::deltaTime;
        if (endedFor_ >= RESULT_DELAY) ShowResult(game->outcome == GameplayController::Outcome::Won);
        return;
    }
    resultShownFor_ += Time::deltaTime;
    if (resultShownFor_ < 0.3f) return;  // a tap already on its way does not skip the result
    if (TappedThisFrame()) ContinueAfterResult();
}

void GameSceneController::ShowResult(bool won) {
    won_ = won;
    int level = GlobalData::GetCurrentLevel();
    int score = GameManager::currentInstance ? GameManager::currentInstance->CurrentScore : 0;
    GameObject* panel = GameObject::Create("ResultPanel");
    Vector3 centre = Camera::main() ? Camera::main()->transform().position() : Vector3{};
    panel->transform().setPosition({centre.x, centre.y + 0.4f, -5});
    auto* backdrop = panel->AddComponent<SpriteRenderer>();
    backdrop->sprite = Sprite::Named("panel", {3.8f, 2.4f});
    backdrop->sortingOrder = 200;
    std::string next =
        level >= 120 ? "Tap to start again at level 1" : "Tap for level " + std::to_string(level + 1);
    const std::string lines[] = {won ? "Level " + std::to_string(level) + " complete!" : "Out of shots",
                                 "Score " + std::to_string(score), won ? next : "Tap to try again"};
    for (int i = 0; i < 3; ++i) {
        GameObject* line = GameObject::Create("Line", &panel->transform());
        line->transform().setLocalPosition({0, 0.55f - 0.55f * float(i), -0.1f});
        auto* text = line->AddComponent<TextMesh>();
        text->text = lines[i];
        text->fontSize = i == 0 ? 0.3f : 0.22f;
        text->bold = i != 1;
        text->color = Color::FromRGB(i == 0 ? 0x7a3e9d : 0x5a3a1a);
        text->sortingOrder = 201;
    }
    resultPanel_ = panel;
}

void GameSceneController::GoOnFromLevelError() {
    if (leaving_) return;
    leaving_ = true;
    GlobalData::SetCurrentLevel(GlobalData::GetCurrentLevel() % GlobalData::LEVEL_COUNT + 1);
    SceneManager::LoadScene(GameSceneName());
}

void GameSceneController::ContinueAfterResult() {
    int level = GlobalData::GetCurrentLevel();
    GlobalData::SetCurrentLevel(won_ ? level % 120 + 1 : level);
    SceneManager::LoadScene(GameSceneName());
}
