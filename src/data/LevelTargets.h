#pragma once
#include <array>
#include <vector>

// How a level's shots and star targets follow from the bot's games on it: the rule the shipped
// levels were tuned by (tools/level_generator.cpp) and the one the editor's judge proposes with.
namespace LevelTargets {

// The bot's won games on a level played with plenty of shots: the median, the 97th percentile
// (nearest rank) and the most shots a game used.
struct ShotStats {
    double median = 0;
    int p97 = 0, most = 0;
};
// Those figures of a set of games' shot counts (in any order); all zero for none.
ShotStats StatsOf(std::vector<int> shotsUsed);

// The share of its shots that the bot's median game uses at a place on the curve of the catalog
// (1 to 120): 0.32 on the first level, rising evenly to 0.56 on the last, so that each level asks
// a little more than the one before and the last ones ask the most. The 97th-percentile floor of
// ShotsFor caps a late level at about 0.55 (its median over its 97th percentile), which is why
// the curve ends there.
double TargetShare(int place);

// Shots for a level at `place`: the median game uses the target share of them, but a level
// never gives fewer than the bot needs in 97 games of 100 or fewer than 10, and the first 20 give
// two more than the bot's longest game, so that a new player is never starved. 97 and not 95: at
// 95 a check of all levels on ten seeds finds a wall in about one run of four, by chance alone.
int ShotsFor(int place, const ShotStats& bot);

int RoundTo50(double value);

// Star targets spaced well apart on the star bar, from the bot's lowest and highest winning
// score with the shots ShotsFor gives: three stars at about the best score, two at 72% of that,
// one at 45% but always under the worst win, so that any win earns a star. Each target is
// above the one before.
std::array<int, 3> StarsFor(int worstWin, int bestWin);

}  // namespace LevelTargets
