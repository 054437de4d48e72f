#include "scenes/GameLink.h"

namespace {
// The one value carried from the scene that chooses a game to the game scene.
GameSession nextGame;
}  // namespace

namespace GameLink {

GameSession& NextGame() { return nextGame; }

}  // namespace GameLink
