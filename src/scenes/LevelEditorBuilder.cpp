// The level editor's scene: the board of the game over its sky, a palette of every kind a level
// may hold, the tools, the shots and star targets, and the cat's verdict.
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelEditorController.h"
#include "scenes/LevelEditorLaunch.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LevelNamePanel.h"
#include "scenes/SceneKit.h"

namespace {

// Positions with this anchor count from the middle of the screen's top edge, so y is negative
// further down.
constexpr Vector2 kTop{0.5f, 1.f};
// kBoardTop is the centre of the first visible row, not its upper edge. Nine columns at this step
// have centres from -416 to 416.
constexpr float kCellStep = 104, kRowStep = 100, kBoardTop = -280;
// Every control is a thumb's size on a narrow phone (48 CSS pixels on one 360 wide): rows of
// them under the board, the less used ones in a drawer of pages with tabs.
constexpr float kControl = 150;
// The tabs' centres lie 165 below the scroll row's, which leaves 15 between controls 150 high.
constexpr float kScrollRowY = -1120, kTabsY = -1285;
// Centres of the drawer's three rows, 170 apart, so there is a gap of 20 between controls.
constexpr float kDrawerRows[] = {-1455, -1625, -1795};

// A bubble's picture with the places for its bird and its ice and thunder marks.
template <class View>
void AddBubblePictures(GameObject* parent, float size, View& view) {
    // Each picture starts hidden with the same plain circle; the builder only makes the places,
    // and the editor fills them later. They catch no presses, so a press reaches the area beneath.
    auto picture = [&](const char* name, float scale) {
        Image* image = SceneKit::MakeImage(parent, name, "builtin/circle", {0.5f, 0.5f}, {0, 0},
                                           {size * scale, size * scale});
        image->raycastTarget = false;
        image->gameObject()->SetActive(false);
        return Ref<Image>(image);
    };
    // The order of creation is the order of drawing: the bird lies over the bubble, and the marks
    // over both. For a size of 100 the bird is 50 wide.
    view.base = picture("Bubble", 1.f);
    view.bird = picture("Bird", 0.5f);
    view.ice = picture("Ice", 1.f);
    view.thunder = picture("Thunder", 1.f);
}

// A button without label or picture of its own: it makes an object that already has an image
// pressable.
Button* PlainButton(GameObject* object, std::function<void()> onClick) {
    auto* button = object->AddComponent<Button>();
    button->AddListener(std::move(onClick));
    return button;
}

void MakeBoard(GameObject* canvas, LevelEditorController* editor) {
    const float rows = LevelEditorController::VISIBLE_ROWS;
    // The backing is centred between the first and last rows and reaches 60 beyond their centres.
    // With eight rows, for example, its centre would be at -280 - 350 = -630 and its height 820.
    SceneKit::MakeImage(canvas, "BoardBack", "", kTop, {0, kBoardTop - (rows - 1) * kRowStep / 2},
                        {1060, (rows - 1) * kRowStep + 120}, Color{0.16f, 0.09f, 0.3f, 0.28f})
        ->raycastTarget = false;
    // The node is one row high and centred on the first row, so row v simply lies v * kRowStep
    // below its centre.
    GameObject* board = SceneKit::MakeNode(canvas, "Board", kTop, {0, kBoardTop}, {1000, kRowStep});
    for (int v = 0; v < LevelEditorController::VISIBLE_ROWS; ++v)
        for (int c = 1; c <= 9; ++c) {
            // The image is fully transparent but still takes presses, and it is as large as the
            // grid step, so neighbouring cells leave no dead strip between them. Column 9 of row 2
            // lands at (416, -200).
            Image* cell =
                SceneKit::MakeImage(board, "Cell", "", {0.5f, 0.5f}, {(c - 5) * kCellStep, -v * kRowStep},
                                    {kCellStep, kRowStep}, Color{1, 1, 1, 0});
            // Columns count from 1 on the board and from 0 in the array.
            auto& view = editor->cells[size_t(v)][size_t(c - 1)];
            view.hit = cell->gameObject();
            // A faint ring marks the cell's place. It is 86 wide, so a bubble picture of 100
            // covers it.
            Image* ring = SceneKit::MakeImage(cell->gameObject(), "Ring", "builtin/ring", {0.5f, 0.5f},
                                              {0, 0}, {86, 86}, Color{1, 1, 1, 0.35f});
            ring->raycastTarget = false;
            view.ring = ring;
            AddBubblePictures(cell->gameObject(), 100, view);
        }
    // One cursor serves the whole board. It is made after the cells to be drawn over them, and it
    // is a child of the board so that it shares their coordinates.
    Image* cursor = SceneKit::MakeImage(board, "Cursor", "level_focus", {0.5f, 0.5f}, {0, 0}, {118, 118});
    cursor->raycastTarget = false;
    editor->cursor = cursor;
}

void MakeScrollRow(GameObject* canvas, LevelEditorController* editor, KeyboardMenu* keys) {
    const float y = kScrollRowY;
    // Buttons join the keyboard list from left to right, so the arrow keys follow the row as it is
    // seen. Scrolling up passes a negative step and scrolling down the same step positive.
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "ScrollUp", "\u25b2", kTop, {-425, y},
                                                    {kControl, kControl}, SceneKit::kButtonBlue,
                                                    [editor] { editor->Scroll(-3); }));
    // Undo and redo are also kept in the editor's fields, so that it can reach them after the
    // build.
    editor->undoButton = SceneKit::MakeButton(canvas, "Undo", Tr("Undo"), kTop, {-150, y}, {260, kControl},
                                              SceneKit::kButtonOrange, [editor] { editor->Undo(); });
    keys->buttons.emplace_back(editor->undoButton);
    editor->redoButton = SceneKit::MakeButton(canvas, "Redo", Tr("Redo"), kTop, {150, y}, {260, kControl},
                                              SceneKit::kButtonOrange, [editor] { editor->Redo(); });
    keys->buttons.emplace_back(editor->redoButton);
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "ScrollDown", "\u25bc", kTop, {425, y},
                                                    {kControl, kControl}, SceneKit::kButtonBlue,
                                                    [editor] { editor->Scroll(3); }));
}

void MakeTabs(GameObject* canvas, LevelEditorController* editor, KeyboardMenu* keys) {
    // TRANSLATORS: the level editor's drawer pages: the colour bubbles, the other kinds, the
    // shots and star targets, and the cat that plays the level.
    const char* names[] = {Tr("Bubbles"), Tr("Specials"), Tr("Numbers"), Tr("The cat")};
    // The names are indexed by page, so PAGES may not exceed their number. With four pages the
    // centres run from -367.5 to 367.5, and tabs 235 wide at a step of 245 stand 10 apart.
    for (int t = 0; t < LevelEditorController::PAGES; ++t) {
        // The handler copies t; a reference would point at a loop variable that is gone by the
        // time of the press.
        editor->tabs[size_t(t)] =
            SceneKit::MakeButton(canvas, "Tab", names[t], kTop, {(t - 1.5f) * 245, kTabsY}, {235, kControl},
                                 SceneKit::kButtonBlue, [editor, t] { editor->ShowPage(t); });
        keys->buttons.emplace_back(editor->tabs[size_t(t)]);
    }
    // Each page stretches over the whole canvas, so what is placed in it with kTop uses the same
    // coordinates as the controls outside.
    for (int t = 0; t < LevelEditorController::PAGES; ++t)
        editor->pages[size_t(t)] = SceneKit::MakeStretched(canvas, "Page");
    // The tools have a container of their own instead of belonging to one page, so they can be
    // shown or hidden apart from the pages.
    editor->toolsRow = SceneKit::MakeStretched(canvas, "Tools");
}

// One brush of the palette: a bubble's picture over a press area of a thumb's size.
void AddBrush(GameObject* page, LevelEditorController* editor, KeyboardMenu* keys, float x, float y,
              LevelEditorController::BrushView view) {
    // This is the place the brush will take when it is pushed at the end. The handler keeps the
    // index rather than a pointer, because the list may move its elements as it grows.
    const size_t index = editor->brushes.size();
    GameObject* node = SceneKit::MakeNode(page, "Brush", kTop, {x, y}, {kControl, kControl});
    Image* focus = SceneKit::MakeImage(node, "Chosen", "level_focus", {0.5f, 0.5f}, {0, 0}, {140, 140});
    focus->raycastTarget = false;
    // The frame goes into the view so that the editor can mark the chosen brush.
    view.focus = focus;
    // An invisible area of the full control size takes the press; the frame and the pictures let
    // it through.
    Image* hit =
        SceneKit::MakeImage(node, "Press", "", {0.5f, 0.5f}, {0, 0}, {kControl, kControl}, Color{1, 1, 1, 0});
    keys->buttons.emplace_back(
        PlainButton(hit->gameObject(), [editor, index] { editor->ChooseBrush(index); }));
    AddBubblePictures(node, 108, view);
    // Pushed only now, when the copy of the view holds the frame and all four pictures.
    editor->brushes.push_back(view);
}

// Six slots centred on the screen: slot 0 is at -400 and slot 5 at 400. Controls of 150 at a step
// of 160 leave 10 between them.
float SlotX(int slot) { return (float(slot) - 2.5f) * 160; }

void MakePalette(LevelEditorController* editor, KeyboardMenu* keys) {
    GameObject* colours = editor->pages[0].get();
    // The five empty places in each view are the picture references that AddBrush fills in. Of the
    // three numbers at the end one names the brush: here the colour, from 1 to 6, while the others
    // stay at -1.
    for (int colour = 1; colour <= 6; ++colour)
        AddBrush(colours, editor, keys, SlotX(colour - 1), kDrawerRows[0],
                 {{}, {}, {}, {}, {}, colour, -1, -1});
    // Five marks stand under six colours, so they are shifted by 80, half a slot, to be centred:
    // from -320 to 320. Their colour is 0 and the mark goes from 1 to 5.
    for (int mark = 1; mark <= 5; ++mark)
        AddBrush(colours, editor, keys, SlotX(mark - 1) + 80, kDrawerRows[1],
                 {{}, {}, {}, {}, {}, 0, mark, -1});
    GameObject* specials = editor->pages[1].get();
    // The count comes from the list itself, so a new standalone value gets its brush without a
    // change here as long as there is room.
    const int standalone = int(EditorBrush::StandaloneValues().size());
    // Six to a row: entry 7 goes to slot 1 of the second row. The tools stand in the third row, so
    // two rows, or twelve entries, is what fits above them.
    for (int i = 0; i < standalone; ++i)
        AddBrush(specials, editor, keys, SlotX(i % 6), kDrawerRows[i / 6], {{}, {}, {}, {}, {}, 0, -1, i});
}

void MakeTools(LevelEditorController* editor, KeyboardMenu* keys) {
    GameObject* row = editor->toolsRow.get();
    const char* names[] = {Tr("Place"), Tr("Erase"), Tr("Fill row")};
    // The index handed to ChooseTool follows the order of the names, so the two must change
    // together. Buttons 315 wide at a step of 325 leave a gap of 10.
    for (int t = 0; t < 3; ++t) {
        editor->tools[size_t(t)] = SceneKit::MakeButton(
            row, "Tool", names[t], kTop, {(t - 1) * 325.f, kDrawerRows[2]}, {315, kControl},
            SceneKit::kButtonBlue, [editor, t] { editor->ChooseTool(t); });
        keys->buttons.emplace_back(editor->tools[size_t(t)]);
    }
}

// A caption over a number with a minus and a plus button beside it.
Text* MakeStepper(GameObject* page, KeyboardMenu* keys, const std::string& caption, float x, float y,
                  std::function<void(int)> step) {
    // The whole stepper reaches 235 to each side of x: the buttons' centres are 160 away and each
    // is 150 wide. That leaves 170 in the middle for the caption and the number.
    SceneKit::MakeLabel(page, "Caption", caption, kTop, {x, y + 50}, {160, 44}, 30, Color::FromRGB(0xffd9a0));
    // The number starts empty and is returned to the caller, which gives it to the editor to fill
    // in.
    Text* value = SceneKit::MakeLabel(page, "Value", "", kTop, {x, y - 15}, {160, 70}, 44);
    // Both handlers copy the step function, since the parameter ends with this call. They pass
    // only the direction, -1 or 1; the caller decides how much that is worth.
    keys->buttons.emplace_back(SceneKit::MakeButton(
        page, "Less", "-", kTop, {x - 160, y}, {kControl, kControl}, SceneKit::kButtonBlue,
        [step] { step(-1); }, "button_round_plain"));
    keys->buttons.emplace_back(SceneKit::MakeButton(
        page, "More", "+", kTop, {x + 160, y}, {kControl, kControl}, SceneKit::kButtonBlue,
        [step] { step(1); }, "button_round_plain"));
    return value;
}

void MakeNumbers(LevelEditorController* editor, KeyboardMenu* keys) {
    GameObject* page = editor->pages[2].get();
    // Shots change by one at a press, and the stepper takes the upper left of four places.
    editor->shotsLabel = MakeStepper(page, keys, Tr("Shots"), -250, kDrawerRows[0],
                                     [editor](int by) { editor->StepShots(by); });
    const char* captions[] = {Tr("1 star"), Tr("2 stars"), Tr("3 stars")};
    // The three star targets fill the remaining places. Centres at -250 and 250 keep the two
    // columns 30 apart.
    const Vector2 at[] = {{250, kDrawerRows[0]}, {-250, kDrawerRows[1]}, {250, kDrawerRows[1]}};
    // Star targets move in steps of 50: plus on the second one calls StepStar(1, 50), minus
    // StepStar(1, -50).
    for (int k = 0; k < 3; ++k)
        editor->starLabels[size_t(k)] = MakeStepper(page, keys, captions[k], at[k].x, at[k].y,
                                                    [editor, k](int by) { editor->StepStar(k, by * 50); });
}

void MakeActions(LevelEditorController* editor, KeyboardMenu* keys) {
    GameObject* page = editor->pages[3].get();
    // The three actions share the first row: 300, 340 and 300 wide around -330, 0 and 330, with 10
    // between them.
    const float y = kDrawerRows[0];
    keys->buttons.emplace_back(SceneKit::MakeButton(page, "Save", Tr("Save"), kTop, {-330, y},
                                                    {300, kControl}, SceneKit::kButtonBlue,
                                                    [editor] { editor->Save(); }));
    // Kept in a field as well as in the keyboard list, so that the editor can change the button
    // later.
    editor->askButton =
        SceneKit::MakeButton(page, "AskTheCat", Tr("Ask the cat"), kTop, {0, y}, {340, kControl},
                             SceneKit::kButtonOrange, [editor] { editor->AskTheCat(); });
    keys->buttons.emplace_back(editor->askButton);
    keys->buttons.emplace_back(SceneKit::MakeButton(page, "TestPlay", Tr("Play"), kTop, {330, y},
                                                    {300, kControl}, SceneKit::kButtonGreen,
                                                    [editor] { editor->TestPlay(); }));
    // Empty until there is something to say. The proposal button below it lies in the same row as
    // the tools, so the two are not meant to be seen together.
    editor->verdictLine =
        SceneKit::MakeLabel(page, "Verdict", "", kTop, {0, kDrawerRows[1]}, {1000, 110}, 40);
    // Its label is written when there is a proposal to take.
    editor->useProposal =
        SceneKit::MakeButton(page, "UseProposal", " ", kTop, {0, kDrawerRows[2]}, {980, kControl},
                             SceneKit::kButtonGreen, [editor] { editor->UseProposal(); });
    keys->buttons.emplace_back(editor->useProposal);
}

}  // namespace

void BuildLevelEditorScene() {
    World::BuildScope scope;
    // An audio manager made by an earlier screen is used again, so there is only one.
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    SceneKit::MakeCamera(Color::FromRGB(SceneKit::kLoadingScreenRgb));
    GameObject* canvas = SceneKit::MakeCanvas("EditorCanvas");
    SceneKit::MakeImage(canvas, "Background", "bg_game", {0.5f, 0.5f}, {0, 0}, SceneKit::kReferenceScreen)
        ->raycastTarget = false;
    SceneKit::MakeImage(canvas, "TopBar", "", kTop, {0, -85}, {1080, 170}, Color::FromRGB(0x3b1f5c))
        ->raycastTarget = false;

    // The editor comes before its controls, because the helpers below store their objects in its
    // fields and their handlers capture its pointer.
    auto* editor = GameObject::Create("LevelEditor")->AddComponent<LevelEditorController>();
    // The buttons' keyboard ring; it listens only once Tab has taken the keys from the board.
    auto* keys = canvas->AddComponent<KeyboardMenu>();
    // The editor holds the menu so that it can switch it on and off, as it starts switched off
    // below.
    editor->keys = keys;
    keys->buttons.emplace_back(SceneKit::MakeIconButton(
        canvas, "Back", "icon_back", kTop, {-430, -85}, kControl, [editor] { editor->Back(); },
        SceneKit::kButtonOrange));
    editor->title = SceneKit::MakeLabel(canvas, "Title", "", kTop, {-30, -55}, {500, 70}, 50);
    editor->rowsLabel =
        SceneKit::MakeLabel(canvas, "Rows", "", kTop, {-30, -125}, {500, 44}, 30, Color::FromRGB(0xffd9a0));
    editor->renameButton =
        SceneKit::MakeButton(canvas, "Rename", Tr("Rename"), kTop, {370, -85}, {250, kControl},
                             SceneKit::kButtonBlue, [editor] { editor->Rename(); });
    keys->buttons.emplace_back(editor->renameButton);
    // The status line sits between the top bar, which ends at -170, and the board's backing, which
    // begins at -220.
    editor->status = SceneKit::MakeLabel(canvas, "Status", "", kTop, {0, -200}, {1000, 50}, 32);
    MakeBoard(canvas, editor);
    MakeScrollRow(canvas, editor, keys);
    // Must run before the four calls that follow: they take their pages and the tools row from the
    // editor's fields, which are filled here.
    MakeTabs(canvas, editor, keys);
    // The order of these calls is also the order in which the arrow keys go through the buttons.
    MakePalette(editor, keys);
    MakeTools(editor, keys);
    MakeNumbers(editor, keys);
    MakeActions(editor, keys);
    // Made after the board and the controls, so the editor has its name panel before the first
    // page is shown.
    editor->namePanel = LevelNamePanel::Make();
    // Opens the drawer at the page the session remembers. The tabs and pages must all exist by
    // now.
    editor->ShowPage(LevelEditorSession::Current().page);
    // Disabling takes the menu off the list of shown menus, so the arrow keys, Return and Space do
    // not press buttons while the board has the keyboard.
    keys->setEnabled(false);
    // Comes last because the cells, brushes and number labels were made hidden or empty, and this
    // call needs them all in place to fill them from the level.
    editor->Refresh();
}
