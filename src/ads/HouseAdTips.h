#pragma once
#include <vector>

#include "platform/LocalAdsSdk.h"

// The cards the local network shows: the game's own tips, nothing from outside.
std::vector<LocalAdsSdk::HouseAd> HouseAdTips();
