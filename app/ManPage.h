#pragma once
#include <CLI/CLI.hpp>

// The hidden --man-page flag: prints the manual page (roff, section 6) built from the same
// option table as --help, so the two cannot disagree. The build runs it to make bubblepaws.6.
// Add it after every other option and after OrganizeHelp, whose groups and defaults it reads.
void AddManPageFlag(CLI::App& cli);
