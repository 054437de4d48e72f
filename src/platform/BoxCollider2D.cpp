#include "platform/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {
// A box scaled down to nothing (a popping bubble) still needs a valid polygon.
constexpr float kMinHalfExtent = 0.0005f;
}  // namespace

Collider2D::ShapeKey BoxCollider2D::Key(Vector3 scale) const {
    return {std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), offset.x * scale.x, offset.y * scale.y,
            0};
}

b2Fixture* BoxCollider2D::MakeFixture(const ShapeKey& key, b2Body* body, bool sensor) const {
    b2PolygonShape shape;
    shape.SetAsBox(std::max(key[0] / 2, kMinHalfExtent), std::max(key[1] / 2, kMinHalfExtent),
                   {key[2], key[3]}, 0);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;  // the rigid body's mass is set explicitly
    def.isSensor = sensor;
    return body->CreateFixture(&def);
}
