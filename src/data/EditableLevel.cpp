/*
 * Holds a level as a grid of cell values with a shot count and three targets, and edits it with
 * undo and redo. An edit takes a snapshot, changes the level and passes the snapshot to Remember,
 * so a refused or ineffective edit leaves both histories alone. Text is read through MapData and
 * written through LevelText. Rows count from 0 but columns from 1, hence the column - 1 in each
 * index.
 */
#include "data/EditableLevel.h"

#include <algorithm>

#include "data/LevelText.h"
#include "data/MapData.h"

int EditableLevel::MaxRows() { return MapData::MAX_ROWS; }

EditableLevel::EditableLevel() = default;

bool EditableLevel::CanHold(int value) { return MapData::MeaningOf(value) == MapData::CellMeaning::Bubble; }

// The reason is written only on failure; a level that loads starts with empty histories.
std::optional<EditableLevel> EditableLevel::FromText(std::string_view text, const std::string& source,
                                                     std::string& reason) {
    MapData record;
    if (!record.LoadFromText(text, source)) {
        reason = record.loadReason();
        return std::nullopt;
    }
    return FromRecord(record);
}

EditableLevel EditableLevel::FromRecord(const MapData& record) {
    EditableLevel level;
    // The clamp keeps a negative row count from becoming a huge unsigned size.
    level.cells_.assign(size_t(std::max(0, record.MapSizeY)), Row{});
    if (record.BubbleData)
        for (const auto& [column, y, value] : *record.BubbleData) {
            // A cell written as an empty marker other than the plain "170" is still empty.
            if (MapData::MeaningOf(value) != MapData::CellMeaning::Bubble) continue;
            // Rows run downward as y falls, so y -3 in column 2 lands in cells_[3][1].
            if (-y < level.rows() && column >= 1 && column <= COLUMNS)
                level.cells_[size_t(-y)][size_t(column - 1)] = value;
        }
    level.shots_ = record.Moves;
    if (record.Targets) level.targets_ = *record.Targets;
    return level;
}

std::string EditableLevel::ToText() const { return LevelText::Write(cells_, targets_, shots_); }

// Writes the level out and loads it again, so the loader's own rules decide; an empty result means
// it loads.
std::string EditableLevel::Problem() const {
    MapData record;
    return record.LoadFromText(ToText(), "level") ? std::string() : record.loadReason();
}

// Out-of-range positions read as 0, the empty value, so callers need no bounds check of their own.
int EditableLevel::Cell(int row, int column) const {
    if (row < 0 || row >= rows() || column < 1 || column > COLUMNS) return 0;
    return cells_[size_t(row)][size_t(column - 1)];
}

int EditableLevel::BubbleCount() const {
    int count = 0;
    for (const Row& row : cells_)
        for (int value : row) count += value != 0;
    return count;
}

// Tests against the largest allowed grid, not the rows now stored, so an edit may reach below the
// last row.
bool EditableLevel::Inside(int row, int column) {
    return row >= 0 && row < MaxRows() && column >= 1 && column <= ColumnsIn(row);
}

bool EditableLevel::Place(int row, int column, int value) {
    if (!Inside(row, column) || !CanHold(value)) return false;
    if (Cell(row, column) == value) return false;
    State before = Snapshot();
    // Placing in row 5 of a three-row level grows it to six rows, with rows 3 and 4 empty.
    if (row >= rows()) cells_.resize(size_t(row + 1), Row{});
    cells_[size_t(row)][size_t(column - 1)] = value;
    Remember(std::move(before));
    return true;
}

bool EditableLevel::Erase(int row, int column) {
    // This also rejects positions outside the grid, which makes the indexing below valid.
    if (Cell(row, column) == 0) return false;
    State before = Snapshot();
    cells_[size_t(row)][size_t(column - 1)] = 0;
    TrimEmptyRows();
    Remember(std::move(before));
    return true;
}

bool EditableLevel::FillRow(int row, int value) {
    if (!Inside(row, 1) || !CanHold(value)) return false;
    State before = Snapshot();
    if (row >= rows()) cells_.resize(size_t(row + 1), Row{});
    for (int c = 1; c <= ColumnsIn(row); ++c) cells_[size_t(row)][size_t(c - 1)] = value;
    // Compares whole grids, so filling a row that already holds the value everywhere adds no undo
    // step.
    if (cells_ == before.cells) return false;
    Remember(std::move(before));
    return true;
}

bool EditableLevel::ClearRow(int row) {
    if (row < 0 || row >= rows()) return false;
    State before = Snapshot();
    cells_[size_t(row)].fill(0);
    TrimEmptyRows();
    if (cells_ == before.cells) return false;
    Remember(std::move(before));
    return true;
}

bool EditableLevel::SetShots(int shots) {
    if (shots < 1 || shots > 999 || shots == shots_) return false;
    State before = Snapshot();
    shots_ = shots;
    Remember(std::move(before));
    return true;
}

bool EditableLevel::SetTargets(const std::array<int, 3>& targets) {
    for (int t : targets)
        if (t < 1 || t > 9999999) return false;
    if (targets == targets_) return false;
    State before = Snapshot();
    targets_ = targets;
    Remember(std::move(before));
    return true;
}

// One value can be refused or unchanged while the other is still applied; the result is true if
// either took effect.
bool EditableLevel::SetShotsAndTargets(int shots, const std::array<int, 3>& targets) {
    State before = Snapshot();
    const bool shotsChanged = SetShots(shots), targetsChanged = SetTargets(targets);
    if (!shotsChanged && !targetsChanged) return false;
    // The two steps above become one.
    undo_.resize(undo_.size() - size_t(shotsChanged) - size_t(targetsChanged));
    // With both changed, their two snapshots have just been removed and this one replaces them, so
    // a single Undo reverts both.
    Remember(std::move(before));
    return true;
}

// A new edit makes the undone states unreachable, so redo is emptied; past UNDO_DEPTH the oldest
// snapshot is dropped.
void EditableLevel::Remember(State before) {
    undo_.push_back(std::move(before));
    if (undo_.size() > UNDO_DEPTH) undo_.erase(undo_.begin());
    redo_.clear();
}

void EditableLevel::Restore(State state) {
    cells_ = std::move(state.cells);
    shots_ = state.shots;
    targets_ = state.targets;
}

// After edits A and B the history holds the states before A and before B; dropping the latter
// makes one Undo revert both.
void EditableLevel::JoinLastEdit() {
    // The older snapshot is the state before both edits.
    if (undo_.size() >= 2) undo_.pop_back();
}

// Saves the current state on the opposite stack before replacing it, and bypasses Remember, which
// would clear the redo history.
bool EditableLevel::Step(std::vector<State>& from, std::vector<State>& to) {
    if (from.empty()) return false;
    to.push_back(Snapshot());
    Restore(std::move(from.back()));
    from.pop_back();
    return true;
}

bool EditableLevel::Undo() { return Step(undo_, redo_); }

bool EditableLevel::Redo() { return Step(redo_, undo_); }

bool EditableLevel::SameLevel(const EditableLevel& other) const {
    return cells_ == other.cells_ && shots_ == other.shots_ && targets_ == other.targets_;
}

// Only trailing empty rows go; an empty row above a filled one stays, since removing it would
// shift the rows below.
void EditableLevel::TrimEmptyRows() {
    while (!cells_.empty() && cells_.back() == Row{}) cells_.pop_back();
}
