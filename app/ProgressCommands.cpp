/*
 * Registers the two progress flags and runs the transfer that was asked for, turning its result
 * into a message and an exit code.
 */
#include "ProgressCommands.h"

#include <cstdio>

#include "data/ProgressTransfer.h"

void ProgressCommands::AddTo(CLI::App& cli) {
    cli.add_option("--export-progress", exportPath,
                   "Write the player's progress and settings to FILE, then exit");
    cli.add_option("--import-progress", importPath,
                   "Replace the progress with FILE (checked first; the old one is kept as a "
                   "dated backup), then exit");
}

// Call only when Requested() is true: with both paths empty this would import from an empty path.
// Returns 2 for conflicting flags, 1 for a failed transfer.
int ProgressCommands::Run() const {
    if (!exportPath.empty() && !importPath.empty()) {
        std::fprintf(stderr, "bubblepaws: give either --export-progress or --import-progress, not both\n");
        return 2;
    }
    ProgressTransfer::Result result =
        exportPath.empty() ? ProgressTransfer::Import(importPath) : ProgressTransfer::Export(exportPath);
    std::fprintf(result.ok ? stdout : stderr, "bubblepaws: %s\n", result.message.c_str());
    return result.ok ? 0 : 1;
}
