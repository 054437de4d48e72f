/*
 * Builds the loading screen: sound and ads, a camera, a canvas with background, label and animated
 * bubbles, and last the controller that is handed the canvas and the next load. The sound manager
 * is instantiated only when none exists yet.
 */
#include "ads/AdsLaunch.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/AudioSwitches.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/MenuScenes.h"
#include "scenes/SceneKit.h"

namespace {

// Six bubbles that swell one after another while the next scene loads.
void AddLoadingBubbles(GameObject* parent) {
    GameObject* row = SceneKit::MakeNode(parent, "Bubbles", {0.5f, 0.45f}, {0, 0}, {720, 120});
    for (int i = 0; i < 6; ++i) {
        // Centres run from -300 to 300 in steps of 120, so the 100-wide bubbles sit evenly inside
        // the 720-wide row.
        Image* bubble =
            SceneKit::MakeImage(row, "Bubble" + std::to_string(i + 1), "bubble_" + std::to_string(i + 1),
                                {0.5f, 0.5f}, {-300.f + 120.f * float(i), 0}, {100, 100});
        bubble->raycastTarget = false;
        // Each bubble swells 0.1 s after the one before. For i = 3 it rests until 0.301, peaks at
        // 0.5 and is back at 0.7. The last one is done at 0.9, and all clips share the 1.2 s
        // length, so looping keeps the stagger.
        const float t = 0.1f * float(i);
        AnimationClip bob;
        bob.Scale("", {{0, {1, 1, 1}},
                       {t + 0.001f, {1, 1, 1}},
                       {t + 0.2f, {1.3f, 1.3f, 1}},
                       {t + 0.4f, {1, 1, 1}},
                       {1.2f, {1, 1, 1}}});
        bob.Looping();
        auto* animation = bubble->gameObject()->AddComponent<Animation>();
        animation->AddClip("Bob", std::move(bob));
        animation->defaultClip = "Bob";
    }
}

}  // namespace

void BuildTransitionScene() {
    World::BuildScope scope;
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    AdsLaunch::AddToScene();
    AddAudioSettingOnStart();
    SceneKit::MakeCamera(Color::FromRGB(SceneKit::kLoadingScreenRgb));

    GameObject* canvas = SceneKit::MakeCanvas("LoadingCanvas");
    SceneKit::MakeImage(canvas, "Background", "bg_menu", {0.5f, 0.5f}, {0, 0}, SceneKit::kReferenceScreen)
        ->raycastTarget = false;
    SceneKit::MakeLabel(canvas, "Loading", Tr("Loading..."), {0.5f, 0.55f}, {0, 0}, {900, 160}, 110);
    AddLoadingBubbles(canvas);
    canvas->SetActive(false);  // the controller shows it when the load asks for it

    auto* controller = GameObject::Create("LoadingSceneController")->AddComponent<LoadingSceneController>();
    controller->loadingCanvas = canvas;
    controller->load = LoadingSceneController::Next();
}
