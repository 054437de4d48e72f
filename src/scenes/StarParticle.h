#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

class RectTransform;
class Rigidbody2D;

// One star of a shower in a UI layer. A rigid body on the same object makes it fall (in canvas
// units); a lighter star gets a harder sideways push, and a star that has fallen far starts
// again at the top with a new size.
class StarParticle : public Component {
  public:
    void Update() override;
    // A new start: s picks size and mass; s < 0 draws it at random.
    void Reset(float s = -1);

    static constexpr float FALL_LIMIT = -800;

  protected:
    void Start() override;

  private:
    Ref<RectTransform> rtransform;
};
