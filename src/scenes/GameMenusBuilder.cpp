#include "scenes/GameMenusBuilder.h"

#include "data/GlobalData.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/PressTaker.h"
#include "platform/SpriteRenderer.h"
#include "scenes/AudioSwitches.h"
#include "scenes/GameSceneController.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LeaveButton.h"
#include "scenes/SceneKit.h"

namespace {

// Adds the two switches' buttons of an audio row to a keyboard menu.
void AddSwitches(KeyboardMenu* keys, GameObject* row) {
    for (Transform* child : row->transform().children())
        if (Button* b = child->gameObject()->GetComponent<Button>()) keys->buttons.emplace_back(b);
}

GameObject* BuildPauseMenu(GameObject* canvas, GameSceneController* flow, GlobalData::GameMode mode) {
    GameObject* menu = SceneKit::MakePanel(canvas, "PauseMenu", {860, 1100}, "Paused");
    Button* resume = SceneKit::MakeButton(menu, "ResumeButton", "Resume", {0.5f, 0.5f}, {0, 170}, {560, 170},
                                          SceneKit::kButtonGreen, [flow] { flow->ResumeButtonAction(); });
    Button* restart =
        SceneKit::MakeButton(menu, "RestartButton", "Restart", {0.5f, 0.5f}, {-155, -30}, {290, 150},
                             SceneKit::kButtonOrange, [flow] { flow->Button_Restart(); });
    const LeaveButton leave = LeaveButton::For(mode);
    Button* home = SceneKit::MakeIconLabelButton(menu, "HomeButton", leave.icon, leave.label, {0.5f, 0.5f},
                                                 {155, -30}, {290, 150}, SceneKit::kButtonBlue,
                                                 [flow] { flow->HomeButtonAction(); });
    GameObject* audio = MakeAudioSwitches(menu, {0.5f, 0.5f}, {0, -225});
    flow->ResumeButton = resume;
    flow->RestartButton = restart;
    flow->HomeButton = home;
    auto* keys = menu->AddComponent<KeyboardMenu>();
    keys->buttons = {resume, restart, home};
    AddSwitches(keys, audio);
    return menu;
}

GameObject* BuildRateMenu(GameObject* canvas, GameSceneController* flow) {
    GameObject* menu = SceneKit::MakePanel(canvas, "RateMenu", {860, 960}, "Enjoying it?");
    SceneKit::MakeLabel(menu, "Ask", "If the cat made you smile,\nplease rate the game.", {0.5f, 0.5f},
                        {0, 170}, {700, 220}, 46);
    SceneKit::SetStars(SceneKit::MakeStarRow(menu, "Stars", {0.5f, 0.5f}, {0, 10}, 130), 3);
    Button* rate = SceneKit::MakeButton(menu, "RateButton", "Rate", {0.5f, 0.5f}, {0, -170}, {520, 170},
                                        SceneKit::kButtonGreen, [flow] { flow->ShowRate(); });
    Button* later = SceneKit::MakeButton(menu, "LaterButton", "Later", {0.5f, 0.5f}, {0, -350}, {400, 140},
                                         SceneKit::kButtonBlue, [flow] { flow->HideRateMenu(); });
    auto* keys = menu->AddComponent<KeyboardMenu>();
    // Enter before any arrow takes the first button: that must be Later, not a store page opened
    // in the browser and a rating stored for good by a key pressed on the way to the win menu.
    keys->buttons = {later, rate};
    return menu;
}

// A dark cover before the camera. "FadeIn" lifts it to show the scene and then hides it;
// "FadeOut" closes it again.
GameObject* BuildFadeCover(GameObject* cameraObject) {
    GameObject* cover = GameObject::Create("FadeObject", cameraObject ? &cameraObject->transform() : nullptr);
    cover->transform().setLocalPosition({0, 0, 1});
    auto* renderer = cover->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Named("builtin/square", {12, 12});
    renderer->color = Color::FromRGB(0x1b1030);
    renderer->sortingOrder = 1000;
    auto* animation = cover->AddComponent<Animation>();
    AnimationClip fadeIn;
    fadeIn.Alpha("", {{0, 1}, {0.5f, 0}});
    fadeIn.Event(0.5f, [](GameObject& root) { root.SetActive(false); });
    animation->AddClip("FadeIn", std::move(fadeIn));
    AnimationClip fadeOut;
    fadeOut.Alpha("", {{0, 0}, {0.3f, 1}});
    animation->AddClip("FadeOut", std::move(fadeOut));
    cover->SetActive(false);  // the controller shows it as the scene starts
    return cover;
}

}  // namespace

void BuildGameMenus(GameSceneController* flow, GameObject* cameraObject, GlobalData::GameMode mode) {
    // The switches sit in the pause menu, which starts closed; the stored choice applies at once.
    AddAudioSettingOnStart();
    GameObject* canvas = SceneKit::MakeCanvas("GameMenus", 20);
    canvas->AddComponent<PressTaker>();  // a press on a menu is the menu's
    if (!flow->PopupBackground) flow->PopupBackground = SceneKit::MakeDimmer(canvas);
    flow->PauseMenu = BuildPauseMenu(canvas, flow, mode);
    flow->RateMenu = BuildRateMenu(canvas, flow);
    flow->FadeObject = BuildFadeCover(cameraObject);
}
