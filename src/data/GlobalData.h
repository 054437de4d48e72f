#pragma once
#include <map>
#include <string>

#include "data/GameMode.h"

class MapData;

// Game-wide state that outlives every scene: the level catalog, plus constants shared across
// the game. Static members only. The mode and the level of a game are its session's
// (data/GameSession.h).
class GlobalData : public GameModeNames {
  public:
    static constexpr int LEVEL_COUNT = 120;
    static inline const std::string EFFECTS_POOL_NAME = "EffectsPool";
    static constexpr float TIME_BREAK_BUBBLE = 1.0f;
    static constexpr float TIME_BREAK_ICEBUBBLE = 1.0f;
    static inline const std::string STATE_CAT_STAND = "state1";
    static inline const std::string STATE_CAT_THROW = "state2";
    static inline const std::string STATE_CAT_WIN = "state3";
    static inline const std::string STATE_CAT_LOSE = "state4";

    static inline bool REDUCED_VERSION = false;
    // Level number -> parsed level. A std::map so that records never move: the puzzle board
    // keeps a pointer to the record it plays. Defined with the catalog code, so that this header
    // does not bring the level record to every file that names a mode.
    static std::map<int, MapData> PreloadedMapData;
    static inline bool DataLoaded = false;

    GlobalData() = default;

    // Reads levels 1..LEVEL_COUNT once. If any level text is broken the catalog is not marked
    // loaded, the broken levels stay out of it, and LoadErrorText() says what went wrong; a
    // later call tries the missing levels again.
    static void LoadLevelData();

    // The record of a level, or null for a number outside the catalog (or a broken level).
    static MapData* FindLevel(int level);
    // Every reason the last catalog load failed, one per line; empty when it succeeded.
    static const std::string& LoadErrorText() { return loadErrorText_; }
    // Why a level could not be read, short enough to show the player; empty when it was read
    // (or was never tried).
    static std::string LevelLoadError(int level);
    // Forgets the catalog so that the next LoadLevelData reads every text again (tests, tools).
    static void ClearLevelData();

  private:
    static inline std::string loadErrorText_;
    static inline std::map<int, std::string> levelErrors_;
};
