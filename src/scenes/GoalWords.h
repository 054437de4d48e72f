#pragma once

#include "platform/Translate.h"

// What a puzzle level asks of the player, named the same wherever it is said (the map's dialog,
// the first-time card): the picture shows a bird in a cage, so the words say caged birds too.
namespace GoalWords {
inline constexpr const char* kCardTitle = TrNoop("Caged birds");
inline constexpr const char* kObjective = TrNoop("Free the caged birds.");
}  // namespace GoalWords
