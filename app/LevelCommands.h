#pragma once
#include <CLI/CLI.hpp>
#include <string>

// --judge FILE (the bot's verdict on a level file) and --import-level FILE (onto the shelf of
// the player's own levels): each acts and ends the run.
struct LevelCommands {
    std::string judgePath;
    std::string importPath;
    int seeds = 10;

    void AddTo(CLI::App& cli);
    bool Requested() const { return !judgePath.empty() || !importPath.empty(); }
    // Prints what happened; the process's exit code (5: the level cannot be read).
    int Run() const;
};
