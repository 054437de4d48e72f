#pragma once
#include <string>
#include <vector>

// The log of one run's game events (shots, attachments, pops, drops, swallows, score
// changes, the end of the game), one line per event, each with its frame number, so that a
// seeded run with an input script can be compared with an expected log.
namespace EventLog {

// Starts recording; lines are kept in memory and, when path is not empty, written to that
// file as they happen ("-": standard output). False (with a warning) when the file cannot be
// opened; a folder, device or pipe is refused, a link is written through.
bool Open(const std::string& path);
// Ends recording. False (with an error in the log) when any line could not be written.
bool Close();
bool IsRecording();

// "<frame> <what>": the frame number is taken from the frame loop.
void Record(const std::string& what);
// The lines in memory, oldest first. A long run keeps only the most recent ones (at least
// KEPT_LINES); the file, when there is one, has every line.
constexpr size_t KEPT_LINES = 4096;
const std::vector<std::string>& Lines();
void Clear();

// Fixed three-decimal form used for every number in the log.
std::string Number(float value);

}  // namespace EventLog
