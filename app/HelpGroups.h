#pragma once
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

// Sorts every flag into the help's groups (play, testing, data) and names each default, so that
// `--help` lists them all the same way whichever file added the flag.
void OrganizeHelp(CLI::App& cli);

// The help's groups in their fixed order (play first), then any other non-hidden group.
std::vector<std::string> HelpGroupsInOrder(const CLI::App& cli);
