#pragma once
#include <CLI/CLI.hpp>

// Sorts every flag into the help's groups (play, testing, data) and names each default, so that
// `--help` lists them all the same way whichever file added the flag.
void OrganizeHelp(CLI::App& cli);
