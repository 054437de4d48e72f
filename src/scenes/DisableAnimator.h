#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

class Animator;
class Animation;

// Switches off, removes or hides its object on a call from the scene's animations and controls.
class DisableAnimator : public Component {
  public:
    // Stops the object's animation controller and its keyed animation, where it has them.
    void disableAnimator();
    // Destroys the object a tenth of a second later.
    void Suicide();
    // Hides the object.
    void DisableSelf();

  protected:
    void Start() override;

  private:
    Ref<Animator> animator;
    Ref<Animation> animationA;
};
