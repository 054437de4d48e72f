#pragma once
#include <optional>
#include <string>

#include "data/GameSession.h"
#include "data/MapData.h"

// A level that is not in the shipped catalog (one of the player's own, one being made, a file
// named on the command line) played as a puzzle level: its game session carries the record, under
// a level number of its own above every shipped level; its stars and best score go to its own
// keys, it unlocks nothing and pays no coins, and the game goes back where it came from at its
// end.
class OwnLevelPlay {
  public:
    // The number the game plays it under; no shipped level, unlock or progress key has it.
    static constexpr int LEVEL_NUMBER = 1000;

    struct Game {
        // The shelf name its results are stored under; empty: they are not stored.
        std::string name;
        // Shown where a shipped level shows its number.
        std::string title;
        // The scene the game goes back to: after the end, and from its home and map buttons.
        std::string returnScene;
    };

    // Keeps the record and says how it is played; the session to start the game with.
    static GameSession Start(const MapData& record, Game game);
    // The level a session plays, when it is the one Start made; null otherwise.
    static const Game* Of(const GameSession& session);

  private:
    // Kept here for as long as a game may play it: a session points at it.
    static inline MapData record_;
    static inline std::optional<Game> game_;
};
