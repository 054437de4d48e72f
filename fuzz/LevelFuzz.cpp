// libFuzzer target for the level text reader. Besides not crashing, a text either loads into a
// record that stays within the level bounds, or fails with a reason and leaves the record as
// it was; a loaded record written back as a level text loads again to the same record.
#include <cstdint>
#include <string>

#include "data/MapData.h"
#include "platform/Debug.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// The record as a level text. Values that the reader would rewrite or skip ("220", "170")
// are written with a leading zero, which the reader takes as the plain number.
std::string AsLevelText(const MapData& map) {
    std::vector<std::vector<std::string>> rows(size_t(map.MapSizeY));
    for (const auto& [x, y, value] : *map.BubbleData) {
        auto& row = rows[size_t(-y)];
        if (row.size() < size_t(x)) row.resize(size_t(x), "170");
        std::string text = std::to_string(value);
        row[size_t(x - 1)] = value == 170 || value == 220 ? "0" + text : text;
    }
    std::string out = "<Game><Row>" + std::to_string(map.MapSizeY) + "</Row>";
    for (size_t r = 0; r < rows.size(); ++r) {
        std::string cells;
        for (size_t i = 0; i < rows[r].size(); ++i) cells += (i ? "," : "") + rows[r][i];
        if (rows[r].empty()) cells = "170";  // a row of nothing still needs one piece
        out += "<Row" + std::to_string(r) + ">" + cells + "</Row" + std::to_string(r) + ">";
    }
    const auto& t = *map.Targets;
    return out + "<Star1>" + std::to_string(t[0]) + "</Star1><Star2>" + std::to_string(t[1]) + "</Star2><Star3>" +
           std::to_string(t[2]) + "</Star3><Move>" + std::to_string(map.Moves) + "</Move></Game>";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Debug::SetEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MapData map;
    map.Moves = 77;  // a failed load must leave this alone
    if (!map.LoadFromText(text, "fuzz")) {
        Check(!map.loadReason().empty() && map.loadError().find(map.loadReason()) != std::string::npos);
        Check(map.Moves == 77 && !map.BubbleData && !map.Targets && map.MapSizeY == 0);
        return 0;
    }
    Check(map.loadError().empty());
    Check(map.isStartWithLeft && map.BubbleData && map.Targets);
    Check(map.MapSizeY >= 0 && map.MapSizeY <= MapData::MAX_ROWS);
    Check(map.Moves > 0);
    for (int target : *map.Targets) Check(target > 0);
    int lastRow = 1, lastColumn = 0;
    for (const auto& [x, y, value] : *map.BubbleData) {
        Check(x >= 1 && x <= MapData::MAX_COLUMNS);
        Check(y <= 0 && y > -map.MapSizeY);
        // Reading order: row by row, left to right, one entry a cell.
        Check(-y > -lastRow || (y == lastRow && x > lastColumn));
        lastRow = y, lastColumn = x;
        MapData::MeaningOf(value);
    }
    Check(map.BubbleData->size() <= size_t(map.MapSizeY) * MapData::MAX_COLUMNS);

    MapData again;
    Check(again.LoadFromText(AsLevelText(map), "fuzz again"));
    Check(again.MapSizeY == map.MapSizeY && again.Moves == map.Moves && *again.Targets == *map.Targets);
    Check(*again.BubbleData == *map.BubbleData);
    return 0;
}
