#pragma once

// What other scenes ask of the level-select map before loading it. The calls reach the map's
// own controller when the build has it, and the simple level list otherwise, so the home screen
// and the game scene work the same with either.
namespace LevelMapLink {

// Resets the map's static values; every path into the map calls it first.
void ResetMapValues();
// Queues the play dialog of a level (capped at the last level) for when the map has opened.
void ShowPlayDialog(int level);
// Clears the notice of a newly unlocked level (a new game starts).
void ClearUnlockNotice();

// For the level list: the queued level, consumed by the read (0 when none).
int TakeQueuedLevel();

}  // namespace LevelMapLink
