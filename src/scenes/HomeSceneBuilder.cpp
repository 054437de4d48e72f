/*
 * Builds the home screen in code and wires it up. The backdrop, stars, bubbles and title come
 * first, then the HomeScene component, then the buttons whose handlers call it. The order of
 * creation matters: it decides what is drawn over what, and a handler can capture only an object
 * that already exists. One KeyboardMenu gathers the buttons as they are made, so the order in
 * which they are added is also the order in which the arrow keys visit them.
 */
#include "ads/AdsLaunch.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/AudioSwitches.h"
#include "scenes/FallingStars.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/HomeScene.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LanguageMenu.h"
#include "scenes/MenuScenes.h"
#include "scenes/ProgressFileButtons.h"
#include "scenes/SceneKit.h"

namespace {

// A loose cluster of bubbles above the title, as the board will hang in the game.
void AddBubbleCrown(GameObject* canvas) {
    // The position is measured from the crown's centre, not from the screen, so the whole cluster
    // moves with one anchor.
    struct Spot {
        float x, y, size;
        int colour;
    };
    // The colour completes the sprite name: the first spot shows "bubble_1", 130 wide, 330 left of
    // the centre. The first six spots form the upper row and the other five hang about 100 lower,
    // in the gaps between them.
    const Spot spots[] = {{-330, 0, 130, 1}, {-195, 30, 120, 3}, {-65, 10, 140, 2},    {70, 35, 125, 5},
                          {200, 5, 135, 4},  {330, 25, 120, 6},  {-260, -110, 110, 4}, {-130, -95, 105, 6},
                          {0, -120, 115, 1}, {130, -95, 110, 3}, {260, -115, 105, 2}};
    // The anchor at 0.8 of the height keeps the crown above the title, which is anchored at 0.64.
    GameObject* crown = SceneKit::MakeNode(canvas, "BubbleCrown", {0.5f, 0.8f}, {0, 0}, {900, 300});
    for (const Spot& s : spots)
        SceneKit::MakeImage(crown, "Bubble", "bubble_" + std::to_string(s.colour), {0.5f, 0.5f}, {s.x, s.y},
                            {s.size, s.size})
            ->raycastTarget = false;
}

}  // namespace

void BuildHomeScene() {
    World::BuildScope scope;
    // Made only when no manager exists yet, so a return to this screen does not add a second one.
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    AdsLaunch::AddToScene();

    SceneKit::MakeCamera(Color::FromRGB(SceneKit::kLoadingScreenRgb));

    GameObject* canvas = SceneKit::MakeCanvas("HomeCanvas");
    SceneKit::MakeImage(canvas, "Background", "bg_menu", {0.5f, 0.5f}, {0, 0}, SceneKit::kReferenceScreen)
        ->raycastTarget = false;
    // Stars fall from above the screen behind the bubbles and go out behind the title.
    FallingStars::MakeShower(canvas);
    AddBubbleCrown(canvas);
    SceneKit::MakeLabel(canvas, "Title", Tr("Bubble Paws"), {0.5f, 0.64f}, {0, 0}, {1000, 220}, 132);
    SceneKit::MakeLabel(canvas, "Tagline", Tr("Aim, bounce, pop!"), {0.5f, 0.64f}, {0, -150}, {900, 90}, 60,
                        Color::FromRGB(0xffd9a0));

    // Made before the buttons because their handlers capture this pointer.
    auto* home = GameObject::Create("HomeScene")->AddComponent<HomeScene>();
    Button* puzzle = SceneKit::MakeButton(canvas, "PuzzleButton", Tr("Play"), {0.5f, 0.42f}, {0, 50}, {620, 180},
                                          SceneKit::kButtonGreen, [home] { home->StartPuzzleGame(); });
    Button* endless =
        SceneKit::MakeButton(canvas, "EndlessButton", Tr("Endless"), {0.5f, 0.42f}, {0, -170}, {620, 180},
                             SceneKit::kButtonOrange, [home] { home->StartEndlessGame(); });
    // Levels of the player's own: make one, or play those made before.
    Button* make = SceneKit::MakeButton(canvas, "MakeButton", Tr("Make"), {0.5f, 0.42f}, {-160, -365},
                                        {300, 130}, SceneKit::kButtonBlue, [home] { home->OpenEditor(); });
    Button* mine = SceneKit::MakeButton(canvas, "MyLevelsButton", Tr("My levels"), {0.5f, 0.42f}, {160, -365},
                                        {300, 130}, SceneKit::kButtonBlue, [home] { home->OpenMyLevels(); });
    // A build without the endless board shows the mode but cannot start it.
    endless->interactable = GameSceneHasEndlessBoard();
    // HomeScene plays "ButtonEffect" on these when a start button is pressed; it skips the
    // animation if a button has none.
    home->StartButton = puzzle->GetComponent<Animation>();
    home->StartEndlessButton = endless->GetComponent<Animation>();

    GameObject* audio = MakeAudioSwitches(canvas, {0.5f, 0.15f}, {0, 0});
    auto* keys = canvas->AddComponent<KeyboardMenu>();
    // This assignment replaces the whole list, so it has to come before the audio, language and
    // file buttons are appended.
    keys->buttons = {puzzle, endless, make, mine};
    // The switches are found as children of their holder; a child without a Button is passed over.
    for (Transform* child : audio->transform().children())
        if (Button* b = child->gameObject()->GetComponent<Button>()) keys->buttons.emplace_back(b);
    // The language button adds itself to the same list here, which puts it after the audio
    // switches and before the file buttons.
    home->languageMenu = LanguageMenu::Build(canvas, keys);
    // AddTo may return null, and then there are no file buttons to add.
    if (GameObject* files = ProgressFileButtons::AddTo(canvas))
        for (Transform* child : files->transform().children())
            if (Button* b = child->gameObject()->GetComponent<Button>()) keys->buttons.emplace_back(b);
}
