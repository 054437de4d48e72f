#pragma once

// My levels' Export and Import in the browser, which has no folder to share levels through: a
// level is handed to the browser as a download of its level file, and a level file the player
// picks is read through the level reader, taken onto the shelf or refused with the reader's reason.
namespace WebLevelFiles {

// Offers the two to My levels (OwnLevelFiles).
void Offer();

}  // namespace WebLevelFiles
