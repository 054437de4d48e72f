#pragma once
#include "platform/Component.h"

// UI that takes presses before game code sees them (EventSystem::PointerTaken): a press on a
// raycast target inside this object is the UI's from its press to its release. A modal one takes
// every press, wherever it lands, while it is active (a panel that holds the game's input while
// it is open).
class PressTaker : public Component {
  public:
    bool modal = false;

    // True when an active modal taker holds the pointer.
    static bool AnyModalActive();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
