#pragma once

// What a won puzzle level tells the level-select map: the level it has just unlocked and
// whether the map should walk its squirrel icon there. Lives for the whole run.
struct LevelUnlockNotice {
    static inline int NewUnlockedLevel = -1;
    static inline bool needUpdateMoveSquirrelIcon = false;
};
