#pragma once
#include "platform/Component.h"

// Puts its object's renderer in a sorting order at start (a sprite renderer, else a 3D text).
class LayerRender : public Component {
  public:
    int sortingOrder = 20;

  protected:
    void Start() override;
};
