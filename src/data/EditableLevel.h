#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class MapData;

// A level being made in the editor: the hex board's cells (nine columns on left-aligned rows,
// eight on the shifted ones, as many rows as the level reader takes), the shots and the three star
// targets, with undo and redo. It is saved in the level text format and opened through the same
// reader as the shipped levels, so it can hold whatever a shipped level holds.
class EditableLevel {
  public:
    static constexpr int COLUMNS = 9;
    // Rows the editor lets a level grow to: the reader's bound.
    static int MaxRows();
    // The cells a player can fill in a row: the shifted rows are half a bubble to the right, and
    // a ninth bubble there would stand in the wall.
    static int ColumnsIn(int row) { return row % 2 == 0 ? COLUMNS : COLUMNS - 1; }
    // How many edits undo can take back.
    static constexpr size_t UNDO_DEPTH = 200;

    // Whether a cell may hold the value and keep it through a save: a bubble of a level (kinds 1
    // to 25 with a special code 0 to 4).
    static bool CanHold(int value);

    // An empty board with the shots and targets of an early level.
    EditableLevel();

    // Reads a level text through the level reader with all its checks; on failure `reason`
    // holds the reader's reason and nothing is returned.
    static std::optional<EditableLevel> FromText(std::string_view text, const std::string& source,
                                                 std::string& reason);
    static EditableLevel FromRecord(const MapData& record);
    // The level text, ready for the reader.
    std::string ToText() const;
    // Why the reader would refuse this level as it is (no bubbles, targets not rising); empty
    // when it would read it.
    std::string Problem() const;

    int rows() const { return int(cells_.size()); }
    // The cell value (kind * 10 + special code) of row (0 at the top) and column (from 1), or 0
    // for an empty cell or one outside the board.
    int Cell(int row, int column) const;
    int shots() const { return shots_; }
    const std::array<int, 3>& targets() const { return targets_; }
    int BubbleCount() const;

    // Each edit returns whether it changed anything; only a change can be undone.
    // Puts a bubble in a cell, adding rows down to it. Refused outside the board or for a value
    // no level may hold.
    bool Place(int row, int column, int value);
    bool Erase(int row, int column);
    // Fills every cell of a row a player can fill with one bubble.
    bool FillRow(int row, int value);
    bool ClearRow(int row);
    bool SetShots(int shots);
    bool SetTargets(const std::array<int, 3>& targets);
    // Both at once, one step to undo (a proposal taken whole).
    bool SetShotsAndTargets(int shots, const std::array<int, 3>& targets);

    // The last edit joins the one before it, so that one undo takes both back (a stroke of the
    // finger over many cells).
    void JoinLastEdit();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // The same board, shots and targets (the history aside).
    bool SameLevel(const EditableLevel& other) const;

  private:
    using Row = std::array<int, COLUMNS>;
    struct State {
        std::vector<Row> cells;
        int shots;
        std::array<int, 3> targets;
    };
    std::vector<Row> cells_;
    int shots_ = 20;
    std::array<int, 3> targets_{1000, 2000, 3000};
    std::vector<State> undo_, redo_;

    State Snapshot() const { return {cells_, shots_, targets_}; }
    void Restore(State state);
    // Moves one state from one history to the other (undo: from undo to redo; redo: back).
    bool Step(std::vector<State>& from, std::vector<State>& to);
    // Keeps the state before an edit that changed something.
    void Remember(State before);
    void TrimEmptyRows();
    static bool Inside(int row, int column);
};
