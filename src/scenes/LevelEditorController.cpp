/*
 * Turns presses, drags and button calls into edits of the one current editor session, then redraws
 * from that session. A changed level goes through Edited, which marks it unsaved and drops both
 * the verdict and the judge; UseProposal goes round it. Update gives a running judge its next step
 * before it reads the pointer and the keys, and copies a finished verdict into the session.
 * Because the session outlives this component, a test game can start from unsaved work and come
 * back to it.
 */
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
#include "scenes/GameLink.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LevelNamePanel.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"
#include "scenes/TextFill.h"

namespace {
LevelEditorSession& Session() { return LevelEditorSession::Current(); }

void Click() {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

}  // namespace

// Takes the edit's own answer: on false nothing happens, so a press that altered nothing leaves
// the unsaved mark, the verdict and a running judge as they were. On true the judge is cancelled
// as well, since it was started on the level as it stood before the edit.
void LevelEditorController::Edited(bool changed) {
    if (!changed) return;
    Session().changedSinceSave = true;
    // A verdict is about the level it judged.
    Session().verdict.reset();
    if (judge_) judge_->Cancel(), judge_.reset();
    Refresh();
}

// Rows count from 0 at the top of the level, not of the view, and columns from 1. The cursor moves
// whatever the tool does, so the keys carry on from the last cell pressed. UpdatePointer needs the
// result to know whether the press already opened an undo step.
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
    // Edited redraws only after a change, but the cursor may have moved without one.
    Refresh();
    return changed;
}

bool LevelEditorController::PressCell(int viewRow, int column) {
    return ApplyTool(Session().firstRow + viewRow, column);
}

// strokeEdits_ counts the changes of the stroke, the press included. If the press changed its cell
// the count is 1, so the first changed cell of the drag joins that step. If the press changed
// nothing the count is 0, so that cell opens the step and later ones join it. With the row tool a
// drag only moves the cursor.
void LevelEditorController::DragOver(int viewRow, int column) {
    LevelEditorSession& s = Session();
    const int row = s.firstRow + viewRow;
    s.cursorRow = row, s.cursorColumn = column;
    bool changed = false;
    // Unlike a press, a drag does not take away a bubble that matches the brush, so passing over a
    // painted cell again leaves it painted.
    if (s.tool == LevelEditorSession::Tool::Place) changed = s.level.Place(row, column, s.BrushValue());
    if (s.tool == LevelEditorSession::Tool::Erase) changed = s.level.Erase(row, column);
    // The whole stroke is one step to undo.
    if (changed && strokeEdits_++ > 0) s.level.JoinLastEdit();
    if (changed) Click();
    Edited(changed);
    Refresh();
}

// An entry is a colour, a mark or a standalone kind, tested in that order. A colour and a mark
// combine, while a standalone kind replaces both until one of them is picked again.
void LevelEditorController::ChooseBrush(size_t index) {
    if (index >= brushes.size()) return;
    LevelEditorSession& s = Session();
    const BrushView& b = brushes[index];
    if (b.colour > 0) {
        s.colour = b.colour;
        // Leaving a standalone kind by way of a colour starts from the plain mark; otherwise the
        // current mark stays on the new colour.
        if (s.standalone >= 0) s.standalone = -1, s.mark = EditorBrush::Mark::Plain;
    } else if (b.mark >= 0) {
        s.mark = EditorBrush::Mark(b.mark);
        s.standalone = -1;
    } else {
        s.standalone = b.standalone;
    }
    // Picking a bubble means wanting to draw with it, so the eraser gives way; the row tool stays,
    // as it uses the brush too.
    if (s.tool == LevelEditorSession::Tool::Erase) s.tool = LevelEditorSession::Tool::Place;
    Click();
    Refresh();
}

void LevelEditorController::ChooseTool(int tool) {
    Session().tool = LevelEditorSession::Tool(tool);
    Click();
    Refresh();
}

// Counts as an edit like any other: even an undo that leads back to the saved state marks the
// level unsaved and drops its verdict.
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
    // With 12 rows and a limit above that, last is 13 and the top row can reach 5, which shows
    // rows 5 to 12, the last one empty. The inner max keeps the upper bound at 0 for levels
    // shorter than the view.
    s.firstRow = std::clamp(s.firstRow + rows, 0, std::max(0, last - VISIBLE_ROWS));
    s.cursorRow = std::clamp(s.cursorRow, s.firstRow, s.firstRow + VISIBLE_ROWS - 1);
    Refresh();
}

void LevelEditorController::StepShots(int by) {
    Edited(Session().level.SetShots(Session().level.shots() + by));
}

void LevelEditorController::StepStar(int star, int by) {
    std::array<int, 3> targets = Session().level.targets();
    // 50 is the floor for each star: a target of 60 stepped by -50 gives 10 and is stored as 50.
    targets[size_t(star)] = std::max(50, targets[size_t(star)] + by);
    Edited(Session().level.SetTargets(targets));
}

// Saves without asking for anything or showing anything; on false the reason is in why and the
// level still counts as unsaved. A file path takes precedence over the shelf name.
bool LevelEditorController::SaveQuietly(std::string& why) {
    LevelEditorSession& s = Session();
    if (!s.filePath.empty()) {
        if (why = s.level.Problem(); !why.empty()) return false;
        if (!Files::WriteAllTextAtomic(s.filePath, s.level.ToText(), why)) return false;
    } else {
        // Reached without a name when Back saves a new level, since Save asks for one first.
        if (s.shelfName.empty()) s.shelfName = OwnLevels::FreeName("level");
        if (!OwnLevels::Save(s.shelfName, s.level, why)) return false;
    }
    s.changedSinceSave = false;
    return true;
}

void LevelEditorController::Save() {
    Click();
    LevelEditorSession& s = Session();
    std::string why;
    if (s.filePath.empty() && s.shelfName.empty()) {
        // A new level is named the first time it is kept.
        if (why = s.level.Problem(); !why.empty()) return Say(FillIn(Tr("Not saved: {}"), why), true);
        LevelNamePanel* panel = namePanel.get();
        if (!panel) return;
        Ref<LevelEditorController> self = this;
        // The callback stores the name and calls Save again, which now finds a shelf name and goes
        // on to the writing. The editor is held by Ref and looked up again because the panel
        // answers later.
        panel->Open(Tr("Name your level"), OwnLevels::FreeName("level"), "", [self](const std::string& name) {
            Session().shelfName = name;
            if (LevelEditorController* editor = self.get()) editor->Save();
        });
        return;
    }
    if (!SaveQuietly(why)) return Say(FillIn(Tr("Not saved: {}"), why), true);
    Say(FillIn(Tr("Saved as {}"), s.filePath.empty() ? OwnLevels::Title(s.shelfName) : s.filePath));
    Refresh();
}

void LevelEditorController::Rename() {
    Click();
    LevelEditorSession& s = Session();
    LevelNamePanel* panel = namePanel.get();
    // A level opened from a file has no shelf name to change.
    if (!s.filePath.empty() || !panel) return;
    const std::string current = s.shelfName;
    // A level kept on the shelf is renamed there, its stars going with it; a new one only takes
    // the name for its first save.
    const bool stored = !current.empty() && Files::Exists(OwnLevels::PathOf(current));
    Ref<LevelEditorController> self = this;
    panel->Open(Tr("Rename your level"), current.empty() ? OwnLevels::FreeName("level") : current,
                stored ? current : "", [self, current, stored](const std::string& name) {
                    LevelEditorController* editor = self.get();
                    if (!editor) return;
                    std::string why;
                    // The session takes the new name only after the stored level has been renamed,
                    // so a refused rename leaves both on the old one.
                    if (stored && !OwnLevels::Rename(current, name, why))
                        return editor->Say(FillIn(Tr("Not renamed: {}"), why), true);
                    Session().shelfName = name;
                    editor->Say(FillIn(Tr("Renamed to {}"), OwnLevels::Title(name)));
                    editor->Refresh();
                });
}

// The page is kept in the session, so it survives a test play. Out-of-range numbers go to the
// nearest page.
void LevelEditorController::ShowPage(int page) {
    LevelEditorSession& s = Session();
    s.page = std::clamp(page, 0, PAGES - 1);
    for (int p = 0; p < PAGES; ++p) {
        if (GameObject* shown = pages[size_t(p)].get()) shown->SetActive(p == s.page);
        if (Button* tab = tabs[size_t(p)].get())
            if (auto* image = tab->GetComponent<Image>())
                image->color = p == s.page ? SceneKit::kButtonGreen : SceneKit::kButtonBlue;
    }
    // The tools go with the bubbles they place.
    if (GameObject* row = toolsRow.get()) row->SetActive(s.page <= 1);
}

// The menu's enabled flag is the only record of who has the keys, so there is no second flag to
// keep in step.
bool LevelEditorController::keysOnButtons() const {
    const KeyboardMenu* menu = keys.get();
    return menu && menu->enabled();
}

void LevelEditorController::SetKeysOnButtons(bool onButtons) {
    KeyboardMenu* menu = keys.get();
    if (!menu || onButtons == menu->enabled()) return;
    if (!onButtons) {
        menu->Focus(-1);
        menu->setEnabled(false);
        return;
    }
    menu->setEnabled(true);
    // The ring starts on the tab of the page in view.
    int start = 0;
    // Falls back to the first button if the page's tab is not among the menu's buttons.
    for (size_t i = 0; i < menu->buttons.size(); ++i)
        if (menu->buttons[i].get() == tabs[size_t(Session().page)].get()) start = int(i);
    menu->Focus(start);
}

// One button both starts and stops the judge. Starting only sets it up; the games are played step
// by step from Update, so the editor stays usable meanwhile.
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
        return Say(FillIn(Tr("The cat cannot play this: {}"), why), true);
    }
    // The old verdict goes only once the new run has started, so a refused start leaves it on
    // show.
    Session().verdict.reset();
    Refresh();
}

void LevelEditorController::UseProposal() {
    const auto& verdict = Session().verdict;
    if (!verdict || !verdict->proposedShots) return;
    Click();
    // Shots and stars in one step, so that one undo takes the proposal back.
    EditableLevel& level = Session().level;
    // Without proposed stars the present targets are passed back, so only the shots change.
    const bool changed =
        level.SetShotsAndTargets(*verdict->proposedShots, verdict->proposedStars.value_or(level.targets()));
    // Edited is not used here because it would drop the verdict this proposal belongs to. The
    // unsaved mark is only ever added, so a proposal that changes nothing does not hide earlier
    // unsaved edits.
    Session().changedSinceSave = Session().changedSinceSave || changed;
    Say(Tr("The cat's shots and stars are in"));
    Refresh();
}

void LevelEditorController::TestPlay() {
    Click();
    LevelEditorSession& s = Session();
    if (std::string problem = s.level.Problem(); !problem.empty())
        return Say(FillIn(Tr("Cannot play yet: {}"), problem), true);
    if (judge_) judge_->Cancel(), judge_.reset();
    MapData record;
    // The game gets the level through its text form, the same one that is written to a file on
    // saving.
    record.LoadFromText(s.level.ToText(), "editor");
    // A test game stores nothing: its stars belong to the level once it is played from the shelf.
    GameLink::NextGame() = OwnLevelPlay::Start(record, {"", Tr("Test play"), SceneNames::LevelEditor});
    LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
}

void LevelEditorController::Back() {
    Click();
    LevelEditorSession& s = Session();
    // Work on a shelf level is kept on the way out, as a player expects of a game.
    std::string why;
    // Only shelf levels without a problem are kept here; one opened from a file is written only by
    // Save.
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

void LevelEditorController::Update() {
    if (judge_ && judge_->running()) {
        const int before = judge_->gamesDone();
        // True means the run is over, with either a verdict or an error to show.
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
            // Between games only the progress count changes, so the board is not redrawn.
            ShowVerdict();
        }
    }
    // Input comes after the judge's turn because an edit, a test play or leaving may release
    // judge_, which the block above is still using.
    UpdatePointer();
    UpdateKeys();
}
