#pragma once
#include <CLI/CLI.hpp>
#include <string>

// --export-progress / --import-progress: act on the data folder and end the run.
struct ProgressCommands {
    std::string exportPath;
    std::string importPath;

    void AddTo(CLI::App& cli);
    bool Requested() const { return !exportPath.empty() || !importPath.empty(); }
    // Prints what happened; the process's exit code.
    int Run() const;
};
