#pragma once
#include <CLI/CLI.hpp>
#include <string>

#include "scenes/GameLaunch.h"

// The game's own flags (which level, reports, the bot).
void AddLaunchOptions(CLI::App& cli, LaunchOptions& launch);

// Checks of flag values, shared by every option that takes one of these kinds.
namespace FlagChecks {

// A whole decimal number from `min` to 2^64 - 1, digits only; the message says so in short
// instead of the converter's bound.
CLI::Validator WholeNumber(uint64_t min);
// A file or folder name: an empty text would silently mean "the default" or "none".
CLI::Validator NotEmpty();

// The largest window side; bigger ones are shrunk (keeping their shape) with a message.
constexpr int MAX_WINDOW_SIDE = 4096;
// Shrinks width x height, keeping its shape, to fit within maxWidth x maxHeight. False when
// nothing had to change.
bool FitWithin(int& width, int& height, int maxWidth, int maxHeight);

// Whether a file can be written at `path`, tried by opening it for appending (a file that did
// not exist is removed again). Only a regular file, or a link to one, is written; a folder,
// device, pipe or socket is refused. On failure `why` says what stands in the way.
bool CanWriteFile(const std::string& path, std::string& why);

}  // namespace FlagChecks
