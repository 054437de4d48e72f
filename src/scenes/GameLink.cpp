#include "scenes/GameLink.h"

namespace {
// The one value carried from the scene that chooses a game to the game scene.
GameSession nextGame;
// The one run of this process.
RunState run;
}  // namespace

namespace GameLink {

GameSession& NextGame() { return nextGame; }

RunState& Run() { return run; }

}  // namespace GameLink
