/*
 * Turns the bot's printed lines into game records, and sets of those games into proposals and a
 * one-line verdict. The work runs in order: games with plenty of shots give the proposed shots,
 * games played with those give the stars, and Judge joins both to the games on the level's own
 * shots. Shot and score figures come from won games only.
 */
#include "data/LevelVerdict.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/LevelTargets.h"

namespace LevelVerdict {
namespace {

// Takes the word from the front of `text`; false when it is not there.
bool Take(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

// Takes a number from the front, with no space or plus sign before it. On failure, overflow
// included, the text stays as it was.
bool TakeInt(std::string_view& text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(size_t(end - text.data()));
    return true;
}

// Expects a median of whole numbers, which is whole or ends in a half: 4 gives "4", 3.5 gives
// "3.5".
std::string Number(double value) {
    return value == std::floor(value) ? std::to_string(int(value)) : std::to_string(int(value)) + ".5";
}

}  // namespace

std::optional<BotGame> ParseBotLine(std::string_view line) {
    int level = 0;
    BotGame game;
    // The level number is only checked for form; the result does not carry it.
    if (!Take(line, "level ") || !TakeInt(line, level) || !Take(line, ": ")) return std::nullopt;
    if (Take(line, "won "))
        game.won = true;
    else if (!Take(line, "lost ") && !Take(line, "unfinished "))
        return std::nullopt;
    if (!Take(line, "score ") || !TakeInt(line, game.score) || !Take(line, " shots ") ||
        !TakeInt(line, game.shotsUsed))
        return std::nullopt;
    // The shots given may be absent and then stay 0, but " of " without a number refuses the line.
    // Text after this point is ignored.
    if (Take(line, " of ") && !TakeInt(line, game.shotsGiven)) return std::nullopt;
    return game;
}

std::optional<BotGame> LastBotGame(std::string_view output) {
    std::optional<BotGame> last;
    while (!output.empty()) {
        size_t end = output.find('\n');
        // Lines of other output parse to nothing and leave the last game found in place.
        if (auto game = ParseBotLine(output.substr(0, end))) last = game;
        if (end == std::string_view::npos) break;
        output.remove_prefix(end + 1);
    }
    return last;
}

std::optional<int> ProposeShots(int place, const std::vector<BotGame>& plenty) {
    std::vector<int> used;
    for (const BotGame& g : plenty)
        if (g.won) used.push_back(g.shotsUsed);
    if (used.empty()) return std::nullopt;
    // At place 1, wins of 8, 8 and 10 shots have a median of 8, and 8 / 0.32 gives 25 shots.
    return LevelTargets::ShotsFor(place, LevelTargets::StatsOf(used));
}

std::optional<std::array<int, 3>> ProposeStars(const std::vector<BotGame>& withProposedShots) {
    std::optional<int> worst, best;
    for (const BotGame& g : withProposedShots)
        if (g.won) {
            // The first win sets both bounds, so one check below covers both.
            worst = std::min(worst.value_or(g.score), g.score);
            best = std::max(best.value_or(g.score), g.score);
        }
    if (!worst) return std::nullopt;
    return LevelTargets::StarsFor(*worst, *best);
}

Verdict Judge(const std::vector<BotGame>& ownShots, std::optional<int> shots,
              std::optional<std::array<int, 3>> stars) {
    Verdict verdict;
    std::vector<int> left;
    for (const BotGame& g : ownShots) {
        ++verdict.games;
        if (!g.won) continue;
        ++verdict.wins;
        // Held at 0, as a line that named no shots given would otherwise count below zero.
        left.push_back(std::max(0, g.shotsGiven - g.shotsUsed));
    }
    // Left unset without a win, so that "never won" differs from a median of 0 shots left.
    if (!left.empty()) verdict.shotsLeftMedian = LevelTargets::StatsOf(left).median;
    verdict.proposedShots = shots;
    verdict.proposedStars = stars;
    return verdict;
}

std::string Verdict::Line() const {
    std::string line = "judge: won " + std::to_string(wins) + " of " + std::to_string(games) + " seeds";
    line += shotsLeftMedian ? ", shots left median " + Number(*shotsLeftMedian) : ", never won";
    if (proposedShots) {
        line += ", proposed shots " + std::to_string(*proposedShots);
        if (proposedStars)
            line += " stars " + std::to_string((*proposedStars)[0]) + " " +
                    std::to_string((*proposedStars)[1]) + " " + std::to_string((*proposedStars)[2]);
    } else {
        line += ", not won with plenty of shots either: nothing to propose";
    }
    return line;
}

}  // namespace LevelVerdict
