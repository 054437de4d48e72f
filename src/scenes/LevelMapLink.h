#pragma once

// What the level-select map is made with: what it remembers between its visits, and the play
// dialog the scene that leaves for it asks it to open.
struct LevelMapVisit {
    // A play dialog asked for: the level (capped at the last one; 0 for none), with the stars
    // and the best score stored when it was asked for.
    struct Dialog {
        int level = 0;
        int stars = 0;
        int highScore = 0;
        static Dialog For(int level);
    };

    // The level last pressed on the map in this run; -1 before the first press.
    int lastVisit = -1;
    // The play dialog to open once the map is ready.
    Dialog dialog;
};

// What other scenes ask of the level-select map before loading it, in one place so the home
// screen and the game scene reach the map the same way.
namespace LevelMapLink {

// Queues the play dialog of a level (capped at the last level) for when the map has opened.
void ShowPlayDialog(int level);
// Clears the notice of a newly unlocked level (a new game starts).
void ClearUnlockNotice();
// What the next map scene is made with. Its builder hands this to the map, which takes the
// dialog request and writes back each level the player presses.
LevelMapVisit& NextVisit();

}  // namespace LevelMapLink
