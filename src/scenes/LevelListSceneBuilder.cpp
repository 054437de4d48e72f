/*
 * Builds the plain level picker: a 4 by 5 grid of level buttons, paging and back buttons, and a
 * play dialog on a dimmer. The controller is created before the buttons because their callbacks
 * capture it, and its fields are filled as each object appears. Placeholder texts such as "0" and
 * "1 / 6" last until the controller's Start shows its first page.
 */
#include "ads/AdsLaunch.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/AudioSwitches.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelListController.h"
#include "scenes/MenuScenes.h"
#include "scenes/SceneKit.h"

void BuildLevelListScene() {
    // Holds back waking until the function ends, so the controller's Start finds its buttons,
    // label and dialog already assigned.
    World::BuildScope scope;
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    AdsLaunch::AddToScene();
    AddAudioSettingOnStart();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().setPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // Half the view's height, so the camera sees 8 world units from top to bottom.
    camera->orthographicSize = 4;
    camera->backgroundColor = Color::FromRGB(0x2b1b4a);

    GameObject* canvas = SceneKit::MakeCanvas("LevelCanvas");
    SceneKit::MakeImage(canvas, "Background", "bg_menu", {0.5f, 0.5f}, {0, 0}, SceneKit::kReferenceScreen)
        ->raycastTarget = false;
    auto* list = GameObject::Create("LevelListController")->AddComponent<LevelListController>();
    SceneKit::MakeLabel(canvas, "Title", "Levels", {0.5f, 0.9f}, {0, 0}, {900, 180}, 130);

    auto* keys = canvas->AddComponent<KeyboardMenu>();
    GameObject* grid = SceneKit::MakeNode(canvas, "Grid", {0.5f, 0.5f}, {0, 40}, {960, 1200});
    constexpr int kColumns = 4;
    for (int i = 0; i < LevelListController::LEVELS_PER_PAGE; ++i) {
        // Columns are centred on the grid at -345, -115, 115 and 345. Rows run down from 480 to
        // -480 in steps of 240. With buttons 190 wide, that leaves gaps of 40 across and 50 down.
        float x = (float(i % kColumns) - 1.5f) * 230;
        float y = 480 - float(i / kColumns) * 240;
        Button* button =
            SceneKit::MakeButton(grid, "Level" + std::to_string(i + 1), "0", {0.5f, 0.5f}, {x, y}, {190, 190},
                                 SceneKit::kButtonBlue, {}, "button_round_plain");
        SceneKit::MakeStarRow(button->gameObject(), "Stars", {0.5f, 0}, {0, 10}, 52);
        // The page is read when the press comes, not now, so one listener serves every page: slot
        // 4 on page 2 opens level 2 * 20 + 4 + 1 = 45.
        button->AddListener(
            [list, i] { list->OpenPlayDialog(list->page() * LevelListController::LEVELS_PER_PAGE + i + 1); });
        // ShowPage works out a level from the index in this list, so buttons must be added in
        // reading order.
        list->levelButtons.emplace_back(button);
        keys->buttons.emplace_back(button);
    }
    Button* previous = SceneKit::MakeButton(canvas, "PreviousPage", "<", {0.5f, 0.12f}, {-300, 0}, {170, 150},
                                            SceneKit::kButtonOrange, [list] { list->TurnPage(-1); });
    Button* next = SceneKit::MakeButton(canvas, "NextPage", ">", {0.5f, 0.12f}, {300, 0}, {170, 150},
                                        SceneKit::kButtonOrange, [list] { list->TurnPage(1); });
    list->pageLabel = SceneKit::MakeLabel(canvas, "Page", "1 / 6", {0.5f, 0.12f}, {0, 0}, {360, 120}, 70);
    Button* back = SceneKit::MakeButton(canvas, "BackButton", "Back", {0, 1}, {180, -110}, {280, 130},
                                        SceneKit::kButtonOrange, [list] { list->BackToHome(); });
    // Arrow keys reach these after the twenty grid buttons; hidden or locked ones are passed over.
    keys->buttons.emplace_back(previous);
    keys->buttons.emplace_back(next);
    keys->buttons.emplace_back(back);

    // The play dialog sits on its own dimmer so the grid cannot be pressed while it is open.
    GameObject* dim = SceneKit::MakeDimmer(canvas, "DialogBackground");
    // The controller finds the dimmer as the panel's parent, so the panel must stay its direct
    // child.
    GameObject* dialog = SceneKit::MakePanel(dim, "PlayDialog", {820, 900}, "Level 1");
    list->playDialog = dialog;
    list->dialogTitle = SceneKit::PanelTitle(dialog);
    list->dialogStars = SceneKit::MakeStarRow(dialog, "Stars", {0.5f, 0.64f}, {0, 0}, 170);
    list->dialogScore = SceneKit::MakeLabel(dialog, "Best", "Best 0", {0.5f, 0.49f}, {0, 0}, {700, 100}, 64);
    Button* play = SceneKit::MakeButton(dialog, "PlayButton", "Play", {0.5f, 0.34f}, {0, 0}, {520, 170},
                                        SceneKit::kButtonGreen, [list] { list->PlayDialogLevel(); });
    Button* close = SceneKit::MakeButton(dialog, "CloseButton", "Close", {0.5f, 0.17f}, {0, 0}, {400, 130},
                                         SceneKit::kButtonOrange, [list] { list->ClosePlayDialog(); });
    // This menu sits on the dialog itself: opening the dialog puts it above the grid's menu and
    // takes the keys, and hiding the dialog gives them back. Play comes first, so Return presses
    // it when nothing has focus.
    auto* dialogKeys = dialog->AddComponent<KeyboardMenu>();
    dialogKeys->buttons = {play, close};
}
