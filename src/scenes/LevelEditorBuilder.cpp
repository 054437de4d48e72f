// The level editor's scene: the board of the game over its sky, a palette of every kind a level
// may hold, the tools, the shots and star targets, and the cat's verdict.
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/LevelEditorController.h"
#include "scenes/LevelEditorLaunch.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/SceneKit.h"

namespace {

constexpr Vector2 kTop{0.5f, 1.f};
constexpr float kCellStep = 104, kRowStep = 100, kBoardTop = -225;

// A bubble's picture with the places for its bird and its ice and thunder marks.
template <class View>
void AddBubblePictures(GameObject* parent, float size, View& view) {
    auto picture = [&](const char* name, float scale) {
        Image* image = SceneKit::MakeImage(parent, name, "builtin/circle", {0.5f, 0.5f}, {0, 0},
                                           {size * scale, size * scale});
        image->raycastTarget = false;
        image->gameObject()->SetActive(false);
        return Ref<Image>(image);
    };
    view.base = picture("Bubble", 1.f);
    view.bird = picture("Bird", 0.5f);
    view.ice = picture("Ice", 1.f);
    view.thunder = picture("Thunder", 1.f);
}

Button* PlainButton(GameObject* object, std::function<void()> onClick) {
    auto* button = object->AddComponent<Button>();
    button->AddListener(std::move(onClick));
    return button;
}

void MakeBoard(GameObject* canvas, LevelEditorController* editor) {
    const float rows = LevelEditorController::VISIBLE_ROWS;
    SceneKit::MakeImage(canvas, "BoardBack", "", kTop, {0, kBoardTop - (rows - 1) * kRowStep / 2},
                        {1060, (rows - 1) * kRowStep + 120}, Color{0.16f, 0.09f, 0.3f, 0.28f})
        ->raycastTarget = false;
    GameObject* board = SceneKit::MakeNode(canvas, "Board", kTop, {0, kBoardTop}, {1000, kRowStep});
    for (int v = 0; v < LevelEditorController::VISIBLE_ROWS; ++v)
        for (int c = 1; c <= 9; ++c) {
            Image* cell =
                SceneKit::MakeImage(board, "Cell", "", {0.5f, 0.5f}, {(c - 5) * kCellStep, -v * kRowStep},
                                    {kCellStep, kRowStep}, Color{1, 1, 1, 0});
            auto& view = editor->cells[size_t(v)][size_t(c - 1)];
            view.hit = cell->gameObject();
            Image* ring = SceneKit::MakeImage(cell->gameObject(), "Ring", "builtin/ring", {0.5f, 0.5f},
                                              {0, 0}, {86, 86}, Color{1, 1, 1, 0.35f});
            ring->raycastTarget = false;
            view.ring = ring;
            AddBubblePictures(cell->gameObject(), 100, view);
        }
    Image* cursor = SceneKit::MakeImage(board, "Cursor", "level_focus", {0.5f, 0.5f}, {0, 0}, {118, 118});
    cursor->raycastTarget = false;
    editor->cursor = cursor;
}

void MakeScrollRow(GameObject* canvas, LevelEditorController* editor) {
    const float y = kBoardTop - LevelEditorController::VISIBLE_ROWS * kRowStep - 10;
    SceneKit::MakeButton(canvas, "ScrollUp", "\u25b2", kTop, {-400, y}, {170, 80}, SceneKit::kButtonBlue,
                         [editor] { editor->Scroll(-3); });
    SceneKit::MakeButton(canvas, "ScrollDown", "\u25bc", kTop, {400, y}, {170, 80}, SceneKit::kButtonBlue,
                         [editor] { editor->Scroll(3); });
    editor->rowsLabel = SceneKit::MakeLabel(canvas, "Rows", "", kTop, {0, y}, {560, 70}, 40);
}

void MakePalette(GameObject* canvas, LevelEditorController* editor) {
    auto entry = [&](float x, float y, LevelEditorController::BrushView view) {
        const size_t index = editor->brushes.size();
        GameObject* node = SceneKit::MakeNode(canvas, "Brush", kTop, {x, y}, {96, 96});
        Image* focus = SceneKit::MakeImage(node, "Chosen", "level_focus", {0.5f, 0.5f}, {0, 0}, {112, 112});
        focus->raycastTarget = false;
        view.focus = focus;
        Image* hit =
            SceneKit::MakeImage(node, "Press", "", {0.5f, 0.5f}, {0, 0}, {96, 96}, Color{1, 1, 1, 0});
        PlainButton(hit->gameObject(), [editor, index] { editor->ChooseBrush(index); });
        AddBubblePictures(node, 84, view);
        editor->brushes.push_back(view);
    };
    const float first = -1150, second = -1255, step = 95;
    for (int colour = 1; colour <= 6; ++colour)
        entry((colour - 6) * step, first, {{}, {}, {}, {}, {}, colour, -1, -1});
    for (int mark = 1; mark <= 5; ++mark) entry(mark * step, first, {{}, {}, {}, {}, {}, 0, mark, -1});
    const int standalone = int(EditorBrush::StandaloneValues().size());
    for (int i = 0; i < standalone; ++i) entry((i - 5) * step, second, {{}, {}, {}, {}, {}, 0, -1, i});
}

void MakeTools(GameObject* canvas, LevelEditorController* editor) {
    const float y = -1385, w = 200, step = 208;
    const char* names[] = {Tr("Place"), Tr("Erase"), Tr("Fill row")};
    for (int t = 0; t < 3; ++t)
        editor->tools[size_t(t)] =
            SceneKit::MakeButton(canvas, "Tool", names[t], kTop, {(t - 2) * step, y}, {w, 96},
                                 SceneKit::kButtonBlue, [editor, t] { editor->ChooseTool(t); });
    editor->undoButton = SceneKit::MakeButton(canvas, "Undo", Tr("Undo"), kTop, {step, y}, {w, 96},
                                              SceneKit::kButtonOrange, [editor] { editor->Undo(); });
    editor->redoButton = SceneKit::MakeButton(canvas, "Redo", Tr("Redo"), kTop, {2 * step, y}, {w, 96},
                                              SceneKit::kButtonOrange, [editor] { editor->Redo(); });
}

// A caption over a number with a minus and a plus button beside it.
Text* MakeStepper(GameObject* canvas, const std::string& caption, float x, std::function<void(int)> step) {
    const float y = -1530;
    SceneKit::MakeLabel(canvas, "Caption", caption, kTop, {x, y + 52}, {250, 50}, 36,
                        Color::FromRGB(0xffd9a0));
    Text* value = SceneKit::MakeLabel(canvas, "Value", "", kTop, {x, y - 8}, {130, 70}, 44);
    SceneKit::MakeButton(
        canvas, "Less", "-", kTop, {x - 98, y - 8}, {76, 76}, SceneKit::kButtonBlue, [step] { step(-1); },
        "button_round_plain");
    SceneKit::MakeButton(
        canvas, "More", "+", kTop, {x + 98, y - 8}, {76, 76}, SceneKit::kButtonBlue, [step] { step(1); },
        "button_round_plain");
    return value;
}

void MakeNumbers(GameObject* canvas, LevelEditorController* editor) {
    editor->shotsLabel = MakeStepper(canvas, Tr("Shots"), -395, [editor](int by) { editor->StepShots(by); });
    const char* captions[] = {Tr("1 star"), Tr("2 stars"), Tr("3 stars")};
    for (int k = 0; k < 3; ++k)
        editor->starLabels[size_t(k)] = MakeStepper(canvas, captions[k], -130 + k * 263.f,
                                                    [editor, k](int by) { editor->StepStar(k, by * 50); });
}

// The editor's controls sit closer together than a thumb's touch size: touch areas grown round
// them would overlap their neighbours and take each other's taps, so they keep their own size.
void KeepTouchAreasToButtons(Transform& node) {
    for (Transform* child : node.children()) {
        if (child->gameObject()->name == SceneKit::kTouchAreaName)
            child->gameObject()->SetActive(false);
        else
            KeepTouchAreasToButtons(*child);
    }
}

void MakeActions(GameObject* canvas, LevelEditorController* editor) {
    const float y = -1690;
    SceneKit::MakeButton(canvas, "Save", Tr("Save"), kTop, {-370, y}, {300, 124}, SceneKit::kButtonBlue,
                         [editor] { editor->Save(); });
    editor->askButton = SceneKit::MakeButton(canvas, "AskTheCat", Tr("Ask the cat"), kTop, {0, y}, {400, 124},
                                             SceneKit::kButtonOrange, [editor] { editor->AskTheCat(); });
    SceneKit::MakeButton(canvas, "TestPlay", Tr("Play"), kTop, {370, y}, {300, 124}, SceneKit::kButtonGreen,
                         [editor] { editor->TestPlay(); });
    editor->verdictLine = SceneKit::MakeLabel(canvas, "Verdict", "", kTop, {0, y - 98}, {1060, 60}, 38);
    // Its label is written when there is a proposal to take.
    editor->useProposal = SceneKit::MakeButton(canvas, "UseProposal", " ", kTop, {0, y - 172}, {900, 80},
                                               SceneKit::kButtonGreen, [editor] { editor->UseProposal(); });
}

}  // namespace

void BuildLevelEditorScene() {
    World::BuildScope scope;
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    SceneKit::MakeCamera(Color::FromRGB(SceneKit::kLoadingScreenRgb));
    GameObject* canvas = SceneKit::MakeCanvas("EditorCanvas");
    SceneKit::MakeImage(canvas, "Background", "bg_game", {0.5f, 0.5f}, {0, 0}, SceneKit::kReferenceScreen)
        ->raycastTarget = false;
    SceneKit::MakeImage(canvas, "TopBar", "", kTop, {0, -85}, {1080, 170}, Color::FromRGB(0x3b1f5c))
        ->raycastTarget = false;

    auto* editor = GameObject::Create("LevelEditor")->AddComponent<LevelEditorController>();
    SceneKit::MakeIconButton(
        canvas, "Back", "icon_back", kTop, {-460, -85}, 120, [editor] { editor->Back(); },
        SceneKit::kButtonOrange);
    editor->title = SceneKit::MakeLabel(canvas, "Title", "", kTop, {40, -62}, {860, 80}, 58);
    editor->status = SceneKit::MakeLabel(canvas, "Status", "", kTop, {40, -130}, {900, 50}, 32);
    MakeBoard(canvas, editor);
    MakeScrollRow(canvas, editor);
    MakePalette(canvas, editor);
    MakeTools(canvas, editor);
    MakeNumbers(canvas, editor);
    MakeActions(canvas, editor);
    KeepTouchAreasToButtons(canvas->transform());
    editor->Refresh();
}
