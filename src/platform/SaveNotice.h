#pragma once
#include <optional>
#include <string>

// What the player is told when their data cannot be kept: the first failed save of a run gives
// one short notice on screen ("Progress cannot be saved: ..."); the log has the details.
namespace SaveNotice {

// A save failed; `reason` says why in a few words (e.g. "No space left on device").
void Report(const std::string& reason);
// The notice text, once per run: the first time after a failed save, then never again.
std::optional<std::string> Take();
void ResetForTests();

}  // namespace SaveNotice
