#pragma once
#include "platform/Component.h"

// Marks the container of a star shower; the stars (StarParticle) move themselves.
class FallingStars : public Component {
  protected:
    void Start() override {}

  public:
    void Update() override {}
};
