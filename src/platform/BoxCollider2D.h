#pragma once
#include "platform/Collider2D.h"

// An axis-aligned (in the object's frame) rectangle.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};

  protected:
    ShapeKey Key(Vector3 scale) const override;
    b2Fixture* MakeFixture(const ShapeKey& key, b2Body* body, bool sensor) const override;
};
