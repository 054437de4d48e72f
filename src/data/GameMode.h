#pragma once

// The two ways to play, by the names the game has always used (GlobalData::PUZZLE_MODE and so
// on, through GlobalData), in a header of their own so that a game's session names its mode
// without the level catalog.
struct GameModeNames {
    enum GameMode : int { PUZZLE_MODE = 0, ENDLESS_MODE = 1 };
};
