/*
 * Carries a scene request across a scene change: AsyncLoadScene leaves the name and graphic flag
 * in statics, which outlive the calling scene, and Start in the transition scene picks them up and
 * loads the target.
 */
#include "scenes/LoadingSceneController.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "scenes/SceneNames.h"

void LoadingSceneController::AsyncLoadScene(const std::string& name, bool needGraph) {
    NextSceneName = name;
    NeedGraphic = needGraph;
    SceneManager::LoadScene(SceneNames::TransitionScene);
}

void LoadingSceneController::Start() { StartSequence(LoadNextScene()); }

Sequence LoadingSceneController::LoadNextScene() {
    if (GameObject* graphic = loadingCanvas.get()) graphic->SetActive(NeedGraphic);
    // A copy, so the fallback below leaves the request itself unchanged.
    std::string name = NextSceneName;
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
