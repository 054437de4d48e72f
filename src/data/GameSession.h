#pragma once
#include "data/GameMode.h"

class MapData;

// What one game is: its mode, its level and that level's record. The scene that starts a game
// names the mode and the level (scenes/GameLink.h); the game's controller owns the session from
// then on, looks the record up when the game starts and hands a copy to its board; the aim
// guide, the bot, the bubbles, the HUD and the menus read the controller's. An endless game moves
// on to its next level in place.
//
// The play field travels beside it as its own value (IBoardController::playField), as it follows
// the window's shape during the game. The random streams stay the run's (platform/Random.h): a
// run is replayed from one seed across all the games it plays. The progress a game writes goes
// through ProgressStore, which holds no state of its own.
struct GameSession {
    GameModeNames::GameMode mode = GameModeNames::PUZZLE_MODE;
    int level = 1;
    // The level's record: the catalog's, looked up when the game starts, unless the scene that
    // started it gave one of its own (a level being made). Null for an endless game and for a
    // level that cannot be played.
    MapData* record = nullptr;

    static GameSession Puzzle(int level) { return {GameModeNames::PUZZLE_MODE, level}; }
    static GameSession Endless() { return {GameModeNames::ENDLESS_MODE, 1}; }
    bool puzzle() const { return mode == GameModeNames::PUZZLE_MODE; }
    bool endless() const { return mode == GameModeNames::ENDLESS_MODE; }
};
