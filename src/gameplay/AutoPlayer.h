#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class GameplayController;

// Plays on its own through the same touch handlers a finger drives: whenever a bullet is
// loaded and may leave, it presses towards a bubble of the bullet's colour and lets go on the
// next frame. Used for demos and unattended runs.
class AutoPlayer : public Component {
  public:
    Ref<GameplayController> game;

    // Lowest bubble first, so that the straight shot is the likeliest to reach it.
    Vector3 ChooseAim() const;
    void Update() override;

  private:
    bool pressing_ = false;
    Vector3 aim_{};
};
