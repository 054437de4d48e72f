#pragma once
#include "platform/Component.h"

class GameObject;

// Marks the container of a star shower; the stars (StarParticle) move themselves.
class FallingStars : public Component {
  public:
    void Update() override {}

    // A shower over a UI layer: `columns` containers spread along the top edge, each letting
    // one star fall from just above the screen. Stars draw in the order they are made, so make
    // the shower before what they should pass behind.
    static GameObject* MakeShower(GameObject* parent, int columns = 7);

  protected:
    void Start() override {}
};
