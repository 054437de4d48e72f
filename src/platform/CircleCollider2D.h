#pragma once
#include "platform/Collider2D.h"

// A circle; a non-uniform scale uses the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

  protected:
    ShapeKey Key(Vector3 scale) const override;
    b2Fixture* MakeFixture(const ShapeKey& key, b2Body* body, bool sensor) const override;
};
