#pragma once

// What one run of the game carries from scene to scene and never stores: the puzzle wins since
// the last rate prompt, and the level a win has just unlocked, which the level map walks its
// squirrel icon to. The scenes keep the run's one value (GameLink::Run) and hand it to the game
// and to the map when they make them; a game or map made without one carries nothing on.
struct RunState {
    int winsSinceRatePrompt = 0;
    // The level a win has just unlocked (-1: none), and whether the map is to walk its icon
    // there; the map takes both.
    int unlockedLevel = -1;
    bool walkToUnlocked = false;

    void Unlocked(int level) {
        unlockedLevel = level;
        walkToUnlocked = true;
    }
    void ClearUnlock() {
        unlockedLevel = -1;
        walkToUnlocked = false;
    }
};
