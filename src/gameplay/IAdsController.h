#pragma once
#include <string>

#include "platform/Component.h"

// What the game scenes ask of the advertising controller. The controller itself lives with the
// advertising code; the scene flow sees only this. `ads` is empty when the
// game runs without advertising, and then menu actions go on at once.
class IAdsController : public Component {
  public:
    static inline IAdsController* ads = nullptr;

    // True while an interstitial covers the screen (from its opening to its closing event).
    bool _isInterstitialopen = false;
    // The product's package name; the rate prompt's store link is built from it.
    std::string packageName;

    // Creates and loads a fresh interstitial, replacing any earlier one.
    virtual void RequestInterstitial() = 0;
    // Shows the loaded interstitial, or only logs that none is ready.
    virtual void ShowInterstitial() = 0;
};
