#pragma once
#include "platform/Component.h"

// Stretches its object across to the screen's shape once at start: a layout made for a
// 480 x 800 screen gets as wide as the screen is relative to its height.
class MultiResolution : public Component {
  public:
    float baseRatio = 0;     // the width a 480 x 800 layout would have at this screen height
    float percentScale = 1;  // screen width over baseRatio: the factor applied to x

  protected:
    void Start() override;

  private:
    static constexpr float BASE_WIDTH = 480;
    static constexpr float BASE_HEIGHT = 800;
    Transform* m_tranform = nullptr;  // only within Start
};
