#pragma once
#include <typeindex>

#include "data/PlayerPrefs.h"

namespace Utilities {

// Hands out the type of the preference store to code that looks it up by type.
class IUtilities {
  public:
    std::type_index GetPlayerPref() const { return typeid(PlayerPrefs); }
};

}  // namespace Utilities
