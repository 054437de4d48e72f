#pragma once

// What other scenes ask of the level-select map before loading it, in one place so the home
// screen and the game scene reach the map the same way.
namespace LevelMapLink {

// Resets the map's static values; every path into the map calls it first.
void ResetMapValues();
// Queues the play dialog of a level (capped at the last level) for when the map has opened.
void ShowPlayDialog(int level);
// Clears the notice of a newly unlocked level (a new game starts).
void ClearUnlockNotice();

}  // namespace LevelMapLink
