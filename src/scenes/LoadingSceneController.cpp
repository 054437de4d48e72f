#include "scenes/LoadingSceneController.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "scenes/SceneNames.h"

namespace {
// The one value carried from the scene that asks for a transition to the transition scene.
SceneLoad next;
}  // namespace

SceneLoad& LoadingSceneController::Next() { return next; }

void LoadingSceneController::AsyncLoadScene(const std::string& name, bool needGraph) {
    next = {name, needGraph};
    SceneManager::LoadScene(SceneNames::TransitionScene);
}

void LoadingSceneController::Start() { StartSequence(LoadNextScene()); }

Sequence LoadingSceneController::LoadNextScene() {
    if (GameObject* graphic = loadingCanvas.get()) graphic->SetActive(load.graphic);
    std::string name = load.scene;
    if (!SceneManager::HasScene(name)) {
        // Waiting for a scene that can never load would leave the player on the loading screen.
        Debug::LogError("No scene named '" + name + "'; going to the home screen instead");
        name = SceneNames::HomeScene;
    }
    load_ = SceneManager::LoadSceneAsync(name);
    while (!load_->isDone) {
        co_await Wait(0.1);
        while (!load_->isDone) co_await NextFrame();
    }
}
