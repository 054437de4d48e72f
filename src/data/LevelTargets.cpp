#include "data/LevelTargets.h"

#include <algorithm>
#include <cmath>

namespace LevelTargets {

ShotStats StatsOf(std::vector<int> shotsUsed) {
    if (shotsUsed.empty()) return {};
    std::sort(shotsUsed.begin(), shotsUsed.end());
    const size_t n = shotsUsed.size();
    ShotStats stats;
    stats.median = n % 2 ? shotsUsed[n / 2] : (shotsUsed[n / 2 - 1] + shotsUsed[n / 2]) / 2.0;
    // Nearest rank: the value that 97% of the games do not exceed (as tools/check_levels.py
    // reckons it, which measured the shipped levels).
    const size_t rank = std::max<size_t>(1, size_t(std::ceil(0.97 * double(n))));
    stats.p97 = shotsUsed[rank - 1];
    stats.most = shotsUsed.back();
    return stats;
}

double TargetShare(int place) { return 0.32 + 0.24 * (place - 1) / 119.0; }

int ShotsFor(int place, const ShotStats& bot) {
    int shots = std::max({10, int(std::ceil(bot.median / TargetShare(place) - 1e-9)), bot.p97});
    if (place <= 20) shots = std::max(shots, bot.most + 2);
    return shots;
}

int RoundTo50(double value) { return int(std::lround(value / 50.0)) * 50; }

std::array<int, 3> StarsFor(int worstWin, int bestWin) {
    const int star3 = RoundTo50(bestWin);
    const int star2 = RoundTo50(0.72 * star3);
    const int belowWorst = (worstWin - 1) / 50 * 50;
    const int star1 = std::max(50, std::min(RoundTo50(0.45 * star3), belowWorst));
    // Low scores would round two targets together, which the level reader refuses: each star
    // then asks 50 more than the one before.
    const int rising2 = std::max(star2, star1 + 50);
    return {star1, rising2, std::max(star3, rising2 + 50)};
}

}  // namespace LevelTargets
