#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "scenes/LevelJudge.h"

class Button;
class GameObject;
class Image;
class KeyboardMenu;
class LevelNamePanel;
class Text;

// The editor scene's behaviour: edits the session's level from the board's cells, the palette,
// the tools and the number steppers, and keeps every view in step with it. Keys: the arrows move
// the board's cursor, Space or Return applies the tool there, Z undoes, Y redoes, Page Up and
// Page Down scroll, Escape goes back. Tab takes the keys to the buttons (a ring shows the one the
// arrows reach and Return presses) and back to the board; Escape also goes back to the board.
class LevelEditorController : public Component {
  public:
    static constexpr int VISIBLE_ROWS = 8;
    // The drawer's pages: colour bubbles, the other kinds, the numbers, the cat.
    static constexpr int PAGES = 4;

    // One drawn cell of the board (its row is firstRow + the row in view).
    struct CellView {
        Ref<Image> base, bird, ice, thunder, ring;
        Ref<GameObject> hit;  // what the pointer finds over the cell
    };
    std::array<std::array<CellView, 9>, VISIBLE_ROWS> cells;
    Ref<Image> cursor;
    // Palette entries: the colour marks, then the standalone kinds.
    struct BrushView {
        Ref<Image> focus, base, bird, ice, thunder;
        int colour = 0;  // a colour button (1-6), or 0
        int mark = -1;   // a colour mark (EditorBrush::Mark), or -1
        int standalone = -1;
    };
    std::vector<BrushView> brushes;
    std::array<Ref<Button>, 3> tools;
    std::array<Ref<Button>, PAGES> tabs;
    std::array<Ref<GameObject>, PAGES> pages;
    Ref<GameObject> toolsRow;  // shown with the palette's pages
    Ref<Button> undoButton, redoButton, useProposal, askButton, renameButton;
    Ref<KeyboardMenu> keys;
    Ref<LevelNamePanel> namePanel;
    Ref<Text> title, rowsLabel, shotsLabel, status, verdictLine;
    std::array<Ref<Text>, 3> starLabels;

    // What the board and the buttons do. A press on a cell applies the tool there (a second
    // press with the same bubble takes it away); dragging on from it paints or erases the cells
    // passed over.
    bool PressCell(int viewRow, int column);
    void DragOver(int viewRow, int column);
    void ChooseBrush(size_t index);
    void ChooseTool(int tool);
    void Undo();
    void Redo();
    void Scroll(int rows);
    void StepShots(int by);
    void StepStar(int star, int by);
    void Save();
    // Names a level of the shelf (a level opened from a file keeps the file's name).
    void Rename();
    void ShowPage(int page);
    // Whether the keys move the ring over the buttons rather than the board's cursor.
    bool keysOnButtons() const;
    void AskTheCat();
    void UseProposal();
    void TestPlay();
    void Back();

    // Redraws everything from the session.
    void Refresh();
    void Update() override;

  private:
    std::unique_ptr<LevelJudge> judge_;
    void Edited(bool changed);
    bool ApplyTool(int row, int column);
    void ShowVerdict();
    void Say(const std::string& text, bool bad = false);
    bool SaveQuietly(std::string& why);
    void SetKeysOnButtons(bool onButtons);
    void UpdateKeys();
    void UpdatePointer();
    // The cell of the stroke in progress (view row, column), or none.
    int strokeRow_ = -1, strokeColumn_ = -1;
    bool stroke_ = false;
    int strokeEdits_ = 0;
};
