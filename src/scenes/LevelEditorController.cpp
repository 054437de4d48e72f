#include "scenes/LevelEditorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/MapData.h"
#include "data/OwnLevelPlay.h"
#include "data/OwnLevels.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "scenes/AudioClipManager.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"

namespace {
LevelEditorSession& Session() { return LevelEditorSession::Current(); }

void SetSprite(const Ref<Image>& image, const std::string& name) {
    Image* picture = image.get();
    if (!picture) return;
    picture->gameObject()->SetActive(!name.empty());
    if (!name.empty() && picture->sprite.get().name != name) picture->sprite = Sprite::Named(name);
}

void Click() {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

std::string Fill(std::string text, const std::string& value) {
    if (size_t at = text.find("{}"); at != std::string::npos) text.replace(at, 2, value);
    return text;
}

constexpr Color kSelected = SceneKit::kButtonGreen;
constexpr Color kUnselected = SceneKit::kButtonBlue;
}  // namespace

void LevelEditorController::Edited(bool changed) {
    if (!changed) return;
    Session().changedSinceSave = true;
    // A verdict is about the level it judged.
    Session().verdict.reset();
    if (judge_) judge_->Cancel(), judge_.reset();
    Refresh();
}

bool LevelEditorController::ApplyTool(int row, int column) {
    LevelEditorSession& s = Session();
    s.cursorRow = row, s.cursorColumn = column;
    bool changed = false;
    switch (s.tool) {
        case LevelEditorSession::Tool::Place:
            // A second press with the same brush takes the bubble away again.
            changed = s.level.Cell(row, column) == s.BrushValue()
                          ? s.level.Erase(row, column)
                          : s.level.Place(row, column, s.BrushValue());
            break;
        case LevelEditorSession::Tool::Erase:
            changed = s.level.Erase(row, column);
            break;
        case LevelEditorSession::Tool::FillRow:
            changed = s.level.FillRow(row, s.BrushValue());
            break;
    }
    if (changed) Click();
    Edited(changed);
    Refresh();
    return changed;
}

bool LevelEditorController::PressCell(int viewRow, int column) {
    return ApplyTool(Session().firstRow + viewRow, column);
}

void LevelEditorController::DragOver(int viewRow, int column) {
    LevelEditorSession& s = Session();
    const int row = s.firstRow + viewRow;
    s.cursorRow = row, s.cursorColumn = column;
    bool changed = false;
    if (s.tool == LevelEditorSession::Tool::Place) changed = s.level.Place(row, column, s.BrushValue());
    if (s.tool == LevelEditorSession::Tool::Erase) changed = s.level.Erase(row, column);
    // The whole stroke is one step to undo.
    if (changed && strokeEdits_++ > 0) s.level.JoinLastEdit();
    if (changed) Click();
    Edited(changed);
    Refresh();
}

void LevelEditorController::UpdatePointer() {
    // The mouse first; a touch when the mouse is idle (as the UI reads them).
    Vector2 at = Input::mousePosition().xy();
    bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0);
    if (!down && !held && !Input::GetMouseButtonUp(0) && Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        at = touch.position;
        down = touch.phase == TouchPhase::Began;
        held = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
    }
    if (!held && !down) {
        stroke_ = false;
        return;
    }
    GameObject* hit = EventSystem::RaycastTop(at);
    int row = -1, column = -1;
    for (int v = 0; v < VISIBLE_ROWS && hit; ++v)
        for (int c = 1; c <= 9; ++c)
            if (cells[size_t(v)][size_t(c - 1)].hit.get() == hit) row = v, column = c;
    if (down) {
        stroke_ = row >= 0;
        strokeEdits_ = 0;
        // The press's own edit opens the stroke.
        if (stroke_) strokeEdits_ = PressCell(row, column) ? 1 : 0;
    } else if (stroke_ && row >= 0 && (row != strokeRow_ || column != strokeColumn_)) {
        DragOver(row, column);
    }
    if (row >= 0) strokeRow_ = row, strokeColumn_ = column;
}

void LevelEditorController::ChooseBrush(size_t index) {
    if (index >= brushes.size()) return;
    LevelEditorSession& s = Session();
    const BrushView& b = brushes[index];
    if (b.colour > 0) {
        s.colour = b.colour;
        if (s.standalone >= 0) s.standalone = -1, s.mark = EditorBrush::Mark::Plain;
    } else if (b.mark >= 0) {
        s.mark = EditorBrush::Mark(b.mark);
        s.standalone = -1;
    } else {
        s.standalone = b.standalone;
    }
    if (s.tool == LevelEditorSession::Tool::Erase) s.tool = LevelEditorSession::Tool::Place;
    Click();
    Refresh();
}

void LevelEditorController::ChooseTool(int tool) {
    Session().tool = LevelEditorSession::Tool(tool);
    Click();
    Refresh();
}

void LevelEditorController::Undo() {
    if (Session().level.Undo()) Click(), Edited(true);
}

void LevelEditorController::Redo() {
    if (Session().level.Redo()) Click(), Edited(true);
}

void LevelEditorController::Scroll(int rows) {
    LevelEditorSession& s = Session();
    // One empty row below the level stays in view to draw into, up to the reader's limit.
    const int last = std::min(EditableLevel::MaxRows(), s.level.rows() + 1);
    s.firstRow = std::clamp(s.firstRow + rows, 0, std::max(0, last - VISIBLE_ROWS));
    s.cursorRow = std::clamp(s.cursorRow, s.firstRow, s.firstRow + VISIBLE_ROWS - 1);
    Refresh();
}

void LevelEditorController::StepShots(int by) {
    Edited(Session().level.SetShots(Session().level.shots() + by));
}

void LevelEditorController::StepStar(int star, int by) {
    std::array<int, 3> targets = Session().level.targets();
    targets[size_t(star)] = std::max(50, targets[size_t(star)] + by);
    Edited(Session().level.SetTargets(targets));
}

bool LevelEditorController::SaveQuietly(std::string& why) {
    LevelEditorSession& s = Session();
    if (!s.filePath.empty()) {
        if (why = s.level.Problem(); !why.empty()) return false;
        if (!Files::WriteAllTextAtomic(s.filePath, s.level.ToText(), why)) return false;
    } else {
        if (s.shelfName.empty()) s.shelfName = OwnLevels::FreeName("level");
        if (!OwnLevels::Save(s.shelfName, s.level, why)) return false;
    }
    s.changedSinceSave = false;
    return true;
}

void LevelEditorController::Save() {
    Click();
    std::string why;
    if (!SaveQuietly(why)) return Say(Fill(Tr("Not saved: {}"), why), true);
    const LevelEditorSession& s = Session();
    Say(Fill(Tr("Saved as {}"), s.filePath.empty() ? OwnLevels::Title(s.shelfName) : s.filePath));
    Refresh();
}

void LevelEditorController::AskTheCat() {
    Click();
    if (judge_ && judge_->running()) {
        judge_->Cancel();
        judge_.reset();
        Say(Tr("The cat stopped playing"));
        Refresh();
        return;
    }
    judge_ = std::make_unique<LevelJudge>();
    LevelJudge::Settings settings;
    settings.assets = Resources::Root();
    std::string why;
    if (!judge_->Start(Session().level, settings, why)) {
        judge_.reset();
        return Say(Fill(Tr("The cat cannot play this: {}"), why), true);
    }
    Session().verdict.reset();
    Refresh();
}

void LevelEditorController::UseProposal() {
    const auto& verdict = Session().verdict;
    if (!verdict || !verdict->proposedShots) return;
    Click();
    // Shots and stars in one step, so that one undo takes the proposal back.
    EditableLevel& level = Session().level;
    const bool changed =
        level.SetShotsAndTargets(*verdict->proposedShots, verdict->proposedStars.value_or(level.targets()));
    Session().changedSinceSave = Session().changedSinceSave || changed;
    Say(Tr("The cat's shots and stars are in"));
    Refresh();
}

void LevelEditorController::TestPlay() {
    Click();
    LevelEditorSession& s = Session();
    if (std::string problem = s.level.Problem(); !problem.empty())
        return Say(Fill(Tr("Cannot play yet: {}"), problem), true);
    if (judge_) judge_->Cancel(), judge_.reset();
    MapData record;
    record.LoadFromText(s.level.ToText(), "editor");
    // A test game stores nothing: its stars belong to the level once it is played from the shelf.
    OwnLevelPlay::Start(record, {"", Tr("Test play"), SceneNames::LevelEditor});
    LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
}

void LevelEditorController::Back() {
    Click();
    LevelEditorSession& s = Session();
    // Work on a shelf level is kept on the way out, as a player expects of a game.
    std::string why;
    if (s.changedSinceSave && s.filePath.empty() && s.level.Problem().empty()) SaveQuietly(why);
    if (judge_) judge_->Cancel(), judge_.reset();
    SceneManager::LoadScene(s.backScene.empty() ? SceneNames::HomeScene : s.backScene);
}

void LevelEditorController::Say(const std::string& text, bool bad) {
    if (Text* label = status.get()) {
        label->text = text;
        label->color = bad ? Color::FromRGB(0xffb3b3) : SceneKit::kTitleColor;
    }
}

void LevelEditorController::ShowVerdict() {
    Text* line = verdictLine.get();
    if (!line) return;
    const auto& verdict = Session().verdict;
    if (judge_ && judge_->running()) {
        line->text = Fill(Tr("The cat is playing... {}"), std::to_string(judge_->gamesDone()) + " / " +
                                                              std::to_string(judge_->gamesPlanned()));
        line->color = SceneKit::kTitleColor;
    } else if (!verdict) {
        line->text = Tr("Ask the cat whether it can win your level");
        line->color = SceneKit::kTitleColor;
    } else if (verdict->neverWon()) {
        line->text = Fill(Tr("Never won: the cat lost all {} games"), std::to_string(verdict->games));
        line->color = Color::FromRGB(0xffb3b3);
    } else {
        std::string text =
            Fill(Tr("Won {} games"), std::to_string(verdict->wins) + "/" + std::to_string(verdict->games));
        if (verdict->shotsLeftMedian)
            text +=
                ", " + Fill(Tr("{} shots left"), std::to_string(int(std::lround(*verdict->shotsLeftMedian))));
        line->text = text;
        line->color = Color::FromRGB(0xc8ffd0);
    }
    if (Button* use = useProposal.get()) {
        const bool offer = verdict && verdict->proposedShots && !(judge_ && judge_->running());
        use->gameObject()->SetActive(offer);
        if (offer)
            if (Text* label = SceneKit::ButtonLabel(use)) {
                std::string text =
                    Fill(Tr("Take the cat's {} shots"), std::to_string(*verdict->proposedShots));
                if (const auto& stars = verdict->proposedStars)
                    text += ", " + Fill(Tr("stars {}"), std::to_string((*stars)[0]) + " / " +
                                                            std::to_string((*stars)[1]) + " / " +
                                                            std::to_string((*stars)[2]));
                label->text = text;
            }
    }
    if (Button* ask = askButton.get())
        if (Text* label = SceneKit::ButtonLabel(ask))
            label->text = judge_ && judge_->running() ? Tr("Stop the cat") : Tr("Ask the cat");
}

void LevelEditorController::Refresh() {
    LevelEditorSession& s = Session();
    const EditableLevel& level = s.level;
    for (int v = 0; v < VISIBLE_ROWS; ++v)
        for (int c = 1; c <= 9; ++c) {
            const int row = s.firstRow + v;
            CellView& view = cells[size_t(v)][size_t(c - 1)];
            const bool usable = c <= EditableLevel::ColumnsIn(row) && row < EditableLevel::MaxRows();
            const EditorBubbleArt art = EditorBubbleArt::Of(usable ? level.Cell(row, c) : 0);
            SetSprite(view.base, art.base);
            SetSprite(view.bird, art.bird);
            SetSprite(view.ice, art.ice);
            SetSprite(view.thunder, art.thunder);
            if (Image* ring = view.ring.get()) ring->gameObject()->SetActive(usable && art.base.empty());
            // A shifted row sits half a cell to the right, as in the game.
            if (GameObject* cell =
                    view.ring ? view.ring->gameObject()->transform().parent()->gameObject() : nullptr)
                if (auto* rect = cell->GetComponent<RectTransform>()) {
                    const float x = (float(c) - 5.f + (row % 2 ? 0.5f : 0.f)) * 104.f;
                    rect->anchoredPosition = Vector2{x, rect->anchoredPosition.y};
                    cell->SetActive(usable);
                }
        }
    if (Image* mark = cursor.get()) {
        const int v = s.cursorRow - s.firstRow;
        const bool shown = v >= 0 && v < VISIBLE_ROWS;
        mark->gameObject()->SetActive(shown);
        if (shown)
            if (auto* rect = mark->GetComponent<RectTransform>())
                rect->anchoredPosition =
                    Vector2{(float(s.cursorColumn) - 5.f + (s.cursorRow % 2 ? 0.5f : 0.f)) * 104.f,
                            -float(v) * 100.f};
    }
    const int brushValue = s.BrushValue();
    for (BrushView& b : brushes) {
        int value = 0;
        bool chosen = false;
        if (b.colour > 0) {
            value = EditorBrush::ColourValue(EditorBrush::Mark::Plain, b.colour);
            chosen = s.colour == b.colour && s.standalone < 0;
        } else if (b.mark >= 0) {
            value = EditorBrush::ColourValue(EditorBrush::Mark(b.mark), s.colour);
            chosen = s.standalone < 0 && int(s.mark) == b.mark && b.mark != 0;
        } else {
            value = EditorBrush::StandaloneValues()[size_t(b.standalone)];
            chosen = value == brushValue && s.standalone == b.standalone;
        }
        const EditorBubbleArt art = EditorBubbleArt::Of(value);
        SetSprite(b.base, art.base);
        SetSprite(b.bird, art.bird);
        SetSprite(b.ice, art.ice);
        SetSprite(b.thunder, art.thunder);
        if (Image* focus = b.focus.get()) focus->gameObject()->SetActive(chosen);
    }
    for (size_t t = 0; t < tools.size(); ++t)
        if (Button* tool = tools[t].get())
            if (auto* image = tool->GetComponent<Image>())
                image->color = int(s.tool) == int(t) ? kSelected : kUnselected;
    if (Button* undo = undoButton.get()) undo->interactable = level.CanUndo();
    if (Button* redo = redoButton.get()) redo->interactable = level.CanRedo();
    if (Text* rowsText = rowsLabel.get()) {
        const int last = std::max(1, std::min(s.firstRow + VISIBLE_ROWS, std::max(level.rows(), 1)));
        rowsText->text = Fill(Tr("Rows {}"), std::to_string(s.firstRow + 1) + "-" +
                                                 std::to_string(std::max(last, s.firstRow + 1)) + " / " +
                                                 std::to_string(level.rows()));
    }
    if (Text* shots = shotsLabel.get()) shots->text = std::to_string(level.shots());
    for (size_t k = 0; k < 3; ++k)
        if (Text* star = starLabels[k].get()) star->text = std::to_string(level.targets()[k]);
    if (Text* heading = title.get())
        heading->text = s.filePath.empty() ? (s.shelfName.empty() ? std::string(Tr("New level"))
                                                                  : OwnLevels::Title(s.shelfName))
                                           : std::filesystem::path(s.filePath).filename().string();
    ShowVerdict();
}

void LevelEditorController::UpdateKeys() {
    LevelEditorSession& s = Session();
    auto moveCursor = [&](int rows, int columns) {
        s.cursorRow = std::clamp(s.cursorRow + rows, 0, EditableLevel::MaxRows() - 1);
        s.cursorColumn = std::clamp(s.cursorColumn + columns, 1, EditableLevel::ColumnsIn(s.cursorRow));
        if (s.cursorRow < s.firstRow) s.firstRow = s.cursorRow;
        if (s.cursorRow >= s.firstRow + VISIBLE_ROWS) s.firstRow = s.cursorRow - VISIBLE_ROWS + 1;
        Refresh();
    };
    if (Input::GetKeyDown(KeyCode::LeftArrow)) moveCursor(0, -1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) moveCursor(0, 1);
    if (Input::GetKeyDown(KeyCode::UpArrow)) moveCursor(-1, 0);
    if (Input::GetKeyDown(KeyCode::DownArrow)) moveCursor(1, 0);
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return))
        ApplyTool(s.cursorRow, s.cursorColumn);
    if (Input::GetKeyDown(KeyCode::Tab)) {
        // Through the colours' marks and the standalone kinds, in palette order.
        size_t at = 0;
        for (size_t i = 0; i < brushes.size(); ++i)
            if (brushes[i].focus && brushes[i].focus->gameObject()->activeSelf() && brushes[i].colour == 0)
                at = i;
        ChooseBrush(at + 1 < brushes.size() ? at + 1 : 0);
    }
    if (Input::GetKeyDown(KeyCode::Z)) Undo();
    if (Input::GetKeyDown(KeyCode::Y)) Redo();
    if (Input::GetKeyDown(KeyCode::PageUp)) Scroll(-VISIBLE_ROWS / 2);
    if (Input::GetKeyDown(KeyCode::PageDown)) Scroll(VISIBLE_ROWS / 2);
    if (Input::GetKeyDown(KeyCode::Escape)) Back();
    if (Vector2 wheel = Input::mouseScrollDelta(); wheel.y != 0) Scroll(wheel.y > 0 ? -1 : 1);
}

void LevelEditorController::Update() {
    if (judge_ && judge_->running()) {
        const int before = judge_->gamesDone();
        if (judge_->Step()) {
            if (judge_->verdict()) {
                Session().verdict = judge_->verdict();
                Say(judge_->verdict()->neverWon() ? Tr("You may keep it anyway: it is your level")
                                                  : Tr("The cat has played"));
            } else {
                Say(judge_->error(), true);
            }
            Refresh();
        } else if (judge_->gamesDone() != before) {
            ShowVerdict();
        }
    }
    UpdatePointer();
    UpdateKeys();
}
