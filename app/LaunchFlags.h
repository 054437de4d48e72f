#pragma once
#include <CLI/CLI.hpp>

#include "scenes/GameLaunch.h"

// The game's own flags (which level, reports, the bot).
void AddLaunchOptions(CLI::App& cli, LaunchOptions& launch);
