#pragma once
#include "data/GameSession.h"
#include "data/RunState.h"

// What the next game scene is made with, in one place so that the map, the home screen, the
// command line and the game's own "restart" and "next" start a game the same way (the map's
// LevelMapLink is its twin).
namespace GameLink {

// The game the next game scene starts: its builder hands it to the game's controller. The scene
// that leaves for a game writes it; nothing else reads it.
GameSession& NextGame();
// What the run carries from game to game and to the map; the game's and the map's builders
// hand it to what they make.
RunState& Run();

}  // namespace GameLink
