// What the editor shows, drawn again from its session after every change.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/OwnLevels.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "scenes/LevelEditorController.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/SceneKit.h"
#include "scenes/TextFill.h"

namespace {
LevelEditorSession& Session() { return LevelEditorSession::Current(); }

// An empty name hides the picture's whole object. The sprite is looked up only when the name
// differs, which matters because one Refresh passes here four times for each of the 72 cells.
void SetSprite(const Ref<Image>& image, const std::string& name) {
    Image* picture = image.get();
    if (!picture) return;
    picture->gameObject()->SetActive(!name.empty());
    if (!name.empty() && picture->sprite.get().name != name) picture->sprite = Sprite::Named(name);
}

constexpr Color kSelected = SceneKit::kButtonGreen;
constexpr Color kUnselected = SceneKit::kButtonBlue;
}  // namespace

// Tells the run's state in a fixed order: a running judge first, then no verdict, then a level
// never won, then the wins. Update also calls it alone after each game, so it must not rely on the
// rest of Refresh.
void LevelEditorController::ShowVerdict() {
    Text* line = verdictLine.get();
    if (!line) return;
    const auto& verdict = Session().verdict;
    if (judge_ && judge_->running()) {
        line->text = FillIn(Tr("The cat is playing... {}"), std::to_string(judge_->gamesDone()) + " / " +
                                                                std::to_string(judge_->gamesPlanned()));
        line->color = SceneKit::kTitleColor;
    } else if (!verdict) {
        line->text = Tr("Ask the cat whether it can win your level");
        line->color = SceneKit::kTitleColor;
    } else if (verdict->neverWon()) {
        line->text = FillIn(Tr("Never won: the cat lost all {} games"), std::to_string(verdict->games));
        line->color = Color::FromRGB(0xffb3b3);
    } else {
        std::string text =
            FillIn(Tr("Won {} games"), std::to_string(verdict->wins) + "/" + std::to_string(verdict->games));
        // The median can fall between two counts and is rounded to a whole shot: 4.5 reads as 5.
        if (verdict->shotsLeftMedian)
            text += ", " +
                    FillIn(Tr("{} shots left"), std::to_string(int(std::lround(*verdict->shotsLeftMedian))));
        line->text = text;
        line->color = Color::FromRGB(0xc8ffd0);
    }
    if (Button* use = useProposal.get()) {
        // No offer is made while games are running or when the verdict brings no shot count, the
        // same condition UseProposal needs before it reads the value.
        const bool offer = verdict && verdict->proposedShots && !(judge_ && judge_->running());
        use->gameObject()->SetActive(offer);
        if (offer)
            if (Text* label = SceneKit::ButtonLabel(use)) {
                std::string text =
                    FillIn(Tr("Take the cat's {} shots"), std::to_string(*verdict->proposedShots));
                if (const auto& stars = verdict->proposedStars)
                    text += ", " + FillIn(Tr("stars {}"), std::to_string((*stars)[0]) + " / " +
                                                              std::to_string((*stars)[1]) + " / " +
                                                              std::to_string((*stars)[2]));
                label->text = text;
            }
    }
    if (Button* ask = askButton.get())
        if (Text* label = SceneKit::ButtonLabel(ask))
            label->text = judge_ && judge_->running() ? Tr("Stop the cat") : Tr("Ask the cat");
}

// Reads the session and writes only to the views, so it can be called at any time and as often as
// needed. Each view is checked before use, so a scene may leave some out.
void LevelEditorController::Refresh() {
    LevelEditorSession& s = Session();
    const EditableLevel& level = s.level;
    for (int v = 0; v < VISIBLE_ROWS; ++v)
        for (int c = 1; c <= 9; ++c) {
            // Views stay where they are and scrolling changes which level row each one shows.
            const int row = s.firstRow + v;
            CellView& view = cells[size_t(v)][size_t(c - 1)];
            // Rows differ in how many columns they have, and the view can reach past the last
            // allowed row; such cells are hidden and the level is not asked about them.
            const bool usable = c <= EditableLevel::ColumnsIn(row) && row < EditableLevel::MaxRows();
            const EditorBubbleArt art = EditorBubbleArt::Of(usable ? level.Cell(row, c) : 0);
            SetSprite(view.base, art.base);
            SetSprite(view.bird, art.bird);
            SetSprite(view.ice, art.ice);
            SetSprite(view.thunder, art.thunder);
            // The ring marks a free cell that can be drawn into.
            if (Image* ring = view.ring.get()) ring->gameObject()->SetActive(usable && art.base.empty());
            // A shifted row sits half a cell to the right, as in the game.
            if (GameObject* cell =
                    view.ring ? view.ring->gameObject()->transform().parent()->gameObject() : nullptr)
                if (auto* rect = cell->GetComponent<RectTransform>()) {
                    // Column 5 is the middle: in an even row it sits at 0, in an odd row at 52,
                    // and column 1 of an even row at -416. The shift follows the level's row, so
                    // after scrolling by one row every view row needs its x set again.
                    const float x = (float(c) - 5.f + (row % 2 ? 0.5f : 0.f)) * 104.f;
                    rect->anchoredPosition = Vector2{x, rect->anchoredPosition.y};
                    cell->SetActive(usable);
                }
        }
    // Uses the same x rule as the cells, so both must change together. With the top row at 4 and
    // the cursor in row 6, v is 2 and y is -200; outside the view the cursor is hidden.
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
            // Colour entries are drawn plain whatever mark is on.
            value = EditorBrush::ColourValue(EditorBrush::Mark::Plain, b.colour);
            chosen = s.colour == b.colour && s.standalone < 0;
        } else if (b.mark >= 0) {
            // Mark entries are drawn in the current colour, so they change when another colour is
            // picked.
            value = EditorBrush::ColourValue(EditorBrush::Mark(b.mark), s.colour);
            // The mark numbered 0 is not highlighted, even while it is the one in use.
            chosen = s.standalone < 0 && int(s.mark) == b.mark && b.mark != 0;
        } else {
            // An entry with neither colour nor mark must have a valid standalone index, since it
            // is used here unchecked.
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
    // The buttons must stand in the order of the Tool enum: place, erase, fill row.
    for (size_t t = 0; t < tools.size(); ++t)
        if (Button* tool = tools[t].get())
            if (auto* image = tool->GetComponent<Image>())
                image->color = int(s.tool) == int(t) ? kSelected : kUnselected;
    if (Button* undo = undoButton.get()) undo->interactable = level.CanUndo();
    if (Button* redo = redoButton.get()) redo->interactable = level.CanRedo();
    if (Text* rowsText = rowsLabel.get()) {
        // The label counts from 1 and stops at the level's last row: 12 rows seen from row 5 give
        // 6-12 / 12, and an empty level gives 1-1 / 0. If the cursor has taken the view past the
        // end, the second max keeps the range from running backwards: top row 10 of a 3-row level
        // gives 11-11 / 3.
        const int last = std::max(1, std::min(s.firstRow + VISIBLE_ROWS, std::max(level.rows(), 1)));
        rowsText->text = FillIn(Tr("Rows {}"), std::to_string(s.firstRow + 1) + "-" +
                                                   std::to_string(std::max(last, s.firstRow + 1)) + " / " +
                                                   std::to_string(level.rows()));
    }
    if (Text* shots = shotsLabel.get()) shots->text = std::to_string(level.shots());
    for (size_t k = 0; k < 3; ++k)
        if (Text* star = starLabels[k].get()) star->text = std::to_string(level.targets()[k]);
    // Matches Rename, which does nothing for a level opened from a file.
    if (Button* rename = renameButton.get()) rename->gameObject()->SetActive(s.filePath.empty());
    // A file's own name comes first, then the shelf title, then the text for a level not yet
    // named.
    if (Text* heading = title.get())
        heading->text = s.filePath.empty() ? (s.shelfName.empty() ? std::string(Tr("New level"))
                                                                  : OwnLevels::Title(s.shelfName))
                                           : std::filesystem::path(s.filePath).filename().string();
    ShowVerdict();
}
