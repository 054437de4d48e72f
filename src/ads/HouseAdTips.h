#pragma once
#include <string>
#include <vector>

#include "platform/LocalAdsSdk.h"

namespace HouseAdPlaces {
// An endless game in play: the card that invites the player to endless mode waits.
inline constexpr const char* kEndless = "endless";
// Where the player is now, in those terms.
std::string Now();
}  // namespace HouseAdPlaces

// The cards the local network shows: the game's own tips, nothing from outside.
std::vector<LocalAdsSdk::HouseAd> HouseAdTips();
