#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class RectTransform;

// A decoration that drifts by a fixed step every frame and wraps (a cloud, say). On a UI
// element it moves the anchored position in canvas units; on a world object, its local position
// in world units, shown on whole screen pixels so a slow drift redraws only when it has moved
// a pixel. Velocity is per second at the frame rate the loop paces to (Time::targetFrameRate):
// a step a frame, whatever that frame's length, so a hitch never makes it jump.
class ParallaxScrolling : public Component {
  public:
    Vector2 Velocity;
    // With VerticalParallax: x wraps from below .x to .y and from above .y to .x.
    Vector2 VerticalLimit;
    // Without it: y is held within [.x, .y]; x moves freely.
    Vector2 HorizontalLimit;
    bool VerticalParallax = true;

    void Update() override;

    // One frame's step applied to a position (what Update does to the object).
    Vector2 Step(Vector2 position) const;

  protected:
    void Start() override;

  private:
    Ref<RectTransform> rectTransform;
    Vector2 worldPosition_;  // the unrounded local position of a world object
};
