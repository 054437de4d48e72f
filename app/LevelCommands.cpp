/*
 * Runs the two level commands that take the place of a game: importing a level file into the
 * player's own levels, or letting the bot judge one. AddTo binds the flags to the struct's fields,
 * and after parsing Run picks the command by which path is set. Judging reads the file, starts a
 * LevelJudge, polls it until it is done and prints the verdict. Run needs one of the paths set,
 * which Requested tells.
 */
#include "LevelCommands.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <thread>

#include "data/GlobalData.h"
#include "data/OwnLevels.h"
#include "platform/Resources.h"
#include "scenes/LevelJudge.h"

namespace {
constexpr int kUnreadableLevel = 5;

// A level file named as a shipped one ("Level12") is judged at its own place on the curve of
// difficulty, any other in the middle of it.
int PlaceOf(const std::string& path) {
    // The whole file name has to match, so "Level12.txt" counts as any other file.
    static const std::regex shipped("Level([0-9]{1,3})");
    std::smatch match;
    const std::string name = std::filesystem::path(path).filename().string();
    if (std::regex_match(name, match, shipped)) {
        // At most three digits, so stoi cannot overflow. "Level012" gives 12, while "Level0" falls
        // through to the middle.
        const int n = std::stoi(match[1]);
        if (n >= 1 && n <= GlobalData::LEVEL_COUNT) return n;
    }
    return (GlobalData::LEVEL_COUNT + 1) / 2;
}
}  // namespace

void LevelCommands::AddTo(CLI::App& cli) {
    // An empty path means "flag not given" to Requested, so an empty value is refused here instead
    // of starting a game.
    cli.add_option("--judge", judgePath,
                   "Let the bot play the level in FILE on several seeds and print its verdict, then exit")
        ->check([](const std::string& text) { return text.empty() ? "needs a file name" : ""; });
    cli.add_option("--judge-seeds", seeds, "Seeds the bot plays each round of --judge")
        ->check(CLI::Range(1, 100).description(""));
    cli.add_option("--import-level", importPath,
                   "Add the level in FILE to My levels (checked by the level reader first), then exit")
        ->check([](const std::string& text) { return text.empty() ? "needs a file name" : ""; });
}

int LevelCommands::Run() const {
    if (!judgePath.empty() && !importPath.empty()) {
        std::fprintf(stderr, "bubblepaws: give either --judge or --import-level, not both\n");
        return 2;
    }
    std::string why;
    if (!importPath.empty()) {
        std::optional<std::string> name = OwnLevels::Import(importPath, why);
        if (!name) {
            std::fprintf(stderr, "bubblepaws: %s: %s; nothing was imported\n", importPath.c_str(),
                         why.c_str());
            return kUnreadableLevel;
        }
        std::printf("bubblepaws: imported %s as \"%s\" (%s)\n", importPath.c_str(), name->c_str(),
                    OwnLevels::PathOf(*name).c_str());
        return 0;
    }
    std::optional<EditableLevel> level = OwnLevels::ReadFile(judgePath, why);
    if (!level) {
        std::fprintf(stderr, "bubblepaws: %s: %s\n", judgePath.c_str(), why.c_str());
        return kUnreadableLevel;
    }
    LevelJudge judge;
    LevelJudge::Settings settings;
    settings.seeds = seeds;
    settings.place = PlaceOf(judgePath);
    settings.assets = Resources::Root();
    // atoi gives 0 for text that is no number, so such a value leaves the judge's own setting in
    // place.
    if (const char* jobs = std::getenv("BP_JOBS"); jobs && std::atoi(jobs) > 0)
        settings.parallel = std::atoi(jobs);
    // The file was readable by now, so a failure from here on exits with 1, not kUnreadableLevel.
    if (!judge.Start(*level, settings, why)) {
        std::fprintf(stderr, "bubblepaws: %s: %s\n", judgePath.c_str(), why.c_str());
        return 1;
    }
    while (!judge.Step()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Step returning true means only that the judge has finished; without a verdict, error() holds
    // the reason.
    if (!judge.verdict()) {
        std::fprintf(stderr, "bubblepaws: %s\n", judge.error().c_str());
        return 1;
    }
    std::printf("%s\n", judge.verdict()->Line().c_str());
    return 0;
}
