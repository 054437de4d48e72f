#pragma once
#include <optional>
#include <string>

class MapData;

// A level that is not in the shipped catalog (one of the player's own, one being made, a file
// named on the command line) played as a puzzle level: its record goes into the catalog under a
// number of its own, above every shipped level, so the board plays it as any other; its stars and
// best score go to its own keys, it unlocks nothing and pays no coins, and the game goes back
// where it came from at its end.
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

    // Makes the next puzzle game play this record (the mode and the current level are set).
    static void Start(const MapData& record, Game game);
    // The level being played, while the current level is LEVEL_NUMBER; null otherwise.
    static const Game* Current();

  private:
    static inline std::optional<Game> game_;
};
