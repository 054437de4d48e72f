/*
 * Carries out the progress export or import asked for on the command line, leaving the work to
 * ProgressTransfer and turning its result into one message and an exit code.
 */
#include "ProgressCommands.h"

#include <cstdio>

#include "data/ProgressTransfer.h"

void ProgressCommands::AddTo(CLI::App& cli) {
    cli.add_option("--export-progress", exportPath,
                   "Write the player's progress and settings to FILE (- for standard output), then exit");
    cli.add_option("--import-progress", importPath,
                   "Replace the progress with FILE (- for standard input; checked first; the old one is "
                   "kept as a dated backup), then exit");
}

int ProgressCommands::Run() const {
    // A wrong command line exits with 2, as in main; a transfer that fails exits with 1.
    if (!exportPath.empty() && !importPath.empty()) {
        std::fprintf(stderr, "bubblepaws: give either --export-progress or --import-progress, not both\n");
        return 2;
    }
    // With neither path set this would import from an empty name, so Requested has to be asked
    // first.
    ProgressTransfer::Result result =
        exportPath.empty() ? ProgressTransfer::Import(importPath) : ProgressTransfer::Export(exportPath);
    // Exported to standard output, the file is all that goes there.
    bool quietStdout = exportPath == ProgressTransfer::STANDARD_STREAM;
    std::fprintf(result.ok && !quietStdout ? stdout : stderr, "bubblepaws: %s\n", result.message.c_str());
    return result.ok ? 0 : 1;
}
