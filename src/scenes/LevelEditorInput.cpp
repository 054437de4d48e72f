// The editor's pointer, touch and keys.
#include <algorithm>

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelEditorController.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LevelNamePanel.h"

namespace {
LevelEditorSession& Session() { return LevelEditorSession::Current(); }
}  // namespace

void LevelEditorController::UpdatePointer() {
    if (namePanel && namePanel->Showing()) {
        stroke_ = false;
        return;
    }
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

void LevelEditorController::UpdateKeys() {
    // The name panel takes every key while it is open (its letters are the editor's Z and Y too).
    if (namePanel && namePanel->Showing()) return;
    if (Input::GetKeyDown(KeyCode::Tab)) return SetKeysOnButtons(!keysOnButtons());
    if (keysOnButtons()) {
        // The ring's menu has the arrows and Return; Escape gives the keys back to the board.
        if (Input::GetKeyDown(KeyCode::Escape)) SetKeysOnButtons(false);
        return;
    }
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
    if (Input::GetKeyDown(KeyCode::Z)) Undo();
    if (Input::GetKeyDown(KeyCode::Y)) Redo();
    if (Input::GetKeyDown(KeyCode::PageUp)) Scroll(-VISIBLE_ROWS / 2);
    if (Input::GetKeyDown(KeyCode::PageDown)) Scroll(VISIBLE_ROWS / 2);
    if (Input::GetKeyDown(KeyCode::Escape)) Back();
    if (Vector2 wheel = Input::mouseScrollDelta(); wheel.y != 0) Scroll(wheel.y > 0 ? -1 : 1);
}
