#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One puzzle level as read from its level text ("levels/Level<n>"), or the empty record the
// endless board plays on.
class MapData {
  public:
    // One occupied cell: column (from 1), row (0 at the top, then -1, -2, ...), cell value
    // (kind * 10 + special code).
    using Entry = std::array<int, 3>;

    // Bounds of a level text: the grid's width, a layout far deeper than any level needs, and
    // a file size no level comes near. Anything larger is refused rather than loaded slowly.
    static constexpr int MAX_COLUMNS = 9;
    static constexpr int MAX_ROWS = 200;
    static constexpr size_t MAX_TEXT_BYTES = 1 << 20;

    bool isStartWithLeft = false;
    // One-, two- and three-star score targets; none until a level is loaded.
    std::optional<std::array<int, 3>> Targets;
    int Moves = 0;
    int MapSizeY = 0;
    // The occupied cells in reading order; none until a level is loaded.
    std::optional<std::vector<Entry>> BubbleData;

    // Reads and parses the level text of `level`. On failure the record is left as it was,
    // the reason is logged and kept in loadError(), and false is returned.
    bool LoadData(int level);
    // Parses a level text that has already been read; `source` names it in messages.
    bool LoadFromText(std::string_view text, const std::string& source);
    // The record of an endless game: left-aligned top row, no rows, no data, no targets.
    void LoadEndlessMapData();

    // Why the last load failed, with the source named first; empty after a successful one.
    const std::string& loadError() const { return loadError_; }
    // The same reason without the source, short enough to show the player.
    const std::string& loadReason() const { return loadReason_; }

    // What a cell value (kind * 10 + special code) means on a puzzle board: a bubble (kinds
    // 1-16 and 18-25, each with a special code 0-4), an empty cell (kind 17, the format's
    // empty marker, when it was not written as the skipped text "170"), or nothing the format
    // defines (kind 0, 26 and up, negative values, special codes 5-9).
    enum class CellMeaning { Bubble, Empty, Invalid };
    static CellMeaning MeaningOf(int value);

    // Why a level text of this size is refused, as a load says it.
    static std::string TooLargeReason(uintmax_t bytes);

    // The resource name of a level's text: "levels/Level" + n.
    static std::string ResourceName(int level);

  private:
    // Records why a load failed, logs it and returns false.
    bool Fail(const std::string& source, const std::string& reason);

    std::string loadError_;
    std::string loadReason_;
};
