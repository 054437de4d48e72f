/*
 * Fills the level catalog and answers lookups in it. A load keeps each level it could read and a
 * reason for each it could not, and the catalog counts as loaded only when none failed, so a later
 * call tries just the missing ones.
 */
#include "data/GlobalData.h"

#include "data/MapData.h"
#include "platform/Debug.h"

std::map<int, MapData> GlobalData::PreloadedMapData;

void GlobalData::LoadLevelData() {
    if (DataLoaded) return;
    loadErrorText_.clear();
    int failed = 0;
    for (int n = 1; n <= LEVEL_COUNT; ++n) {
        if (PreloadedMapData.count(n)) continue;  // kept from an earlier, partly failed load
        MapData level;
        if (level.LoadData(n)) {
            PreloadedMapData.emplace(n, std::move(level));
            // Drops the reason left by an earlier failed try, so LevelLoadError turns empty for
            // this level.
            levelErrors_.erase(n);
        } else {
            levelErrors_[n] = level.loadReason();
            ++failed;
            loadErrorText_ += level.loadError() + "\n";
        }
    }
    if (failed == 0) {
        DataLoaded = true;
    } else {
        Debug::LogError("Level data: " + std::to_string(failed) + " of " + std::to_string(LEVEL_COUNT) +
                        " levels could not be read; the level catalog is incomplete");
    }
}

// The pointer leads into the catalog itself and dangles after ClearLevelData.
MapData* GlobalData::FindLevel(int level) {
    auto found = PreloadedMapData.find(level);
    return found == PreloadedMapData.end() ? nullptr : &found->second;
}

std::string GlobalData::LevelLoadError(int level) {
    auto found = levelErrors_.find(level);
    return found == levelErrors_.end() ? std::string() : found->second;
}

void GlobalData::ClearLevelData() {
    PreloadedMapData.clear();
    levelErrors_.clear();
    DataLoaded = false;
    loadErrorText_.clear();
}
