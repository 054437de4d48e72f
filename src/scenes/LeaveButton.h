#pragma once
#include <string>

#include "data/GameSession.h"

// Where a game's Home button leaves to, and how the button says it: a puzzle level goes back to
// the map of levels, an endless game to the home screen, a level of the player's own to where it
// was started from. All come from here, so the button and its destination cannot disagree.
struct LeaveButton {
    std::string scene;
    std::string icon;
    std::string label;

    static LeaveButton For(const GameSession& session);
};
