#pragma once
#include "platform/Component.h"

// Greys out everything drawn on a button (its icon, labels, price) while the button cannot be
// pressed; the button's own picture is already tinted by the button.
class DisabledLook : public Component {
  public:
    static constexpr float kDisabledAlpha = 0.4f;

    void Update() override;

  private:
    bool shownDisabled_ = false;
};
