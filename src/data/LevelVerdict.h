#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the bot's games on a level say about it: how often it won with the level's own shots and
// how many shots it had left, and the shots and star targets the tuning rule of the shipped
// levels (LevelTargets) gives it.
namespace LevelVerdict {

// One game, as the bot's line reports it: "level N: won score S shots U of G stars K".
struct BotGame {
    bool won = false;
    int score = 0;
    int shotsUsed = 0;
    int shotsGiven = 0;
};
std::optional<BotGame> ParseBotLine(std::string_view line);
// The last bot line in a game's output.
std::optional<BotGame> LastBotGame(std::string_view output);

struct Verdict {
    int games = 0, wins = 0;
    // Over the won games; none when no game was won.
    std::optional<double> shotsLeftMedian;
    // None when the bot won no game even with plenty of shots.
    std::optional<int> proposedShots;
    std::optional<std::array<int, 3>> proposedStars;

    bool neverWon() const { return wins == 0; }
    // "judge: won 9 of 10 seeds, shots left median 4, proposed shots 18 stars 1200 2600 4100".
    std::string Line() const;
};

// The shots for a level at `place` on the catalog's curve from its games with plenty of shots;
// none when none of them was won.
std::optional<int> ProposeShots(int place, const std::vector<BotGame>& plenty);
// The star targets from the games played with the proposed shots; none without a won game.
std::optional<std::array<int, 3>> ProposeStars(const std::vector<BotGame>& withProposedShots);
// The games with the level's own shots, and the proposals.
Verdict Judge(const std::vector<BotGame>& ownShots, std::optional<int> shots,
              std::optional<std::array<int, 3>> stars);

}  // namespace LevelVerdict
