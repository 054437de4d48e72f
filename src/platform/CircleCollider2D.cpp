/*
 * Builds a Box2D circle from the radius, the offset and the object's scale.
 */
#include "platform/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kMinRadius = 0.0005f;
}  // namespace

Collider2D::ShapeKey CircleCollider2D::Key(Vector3 scale) const {
    float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Absolute values keep a mirrored object's radius positive: 0.5 at scale (-2, 1) gives 1,
    // while the offset keeps its sign and flips to the other side.
    return {std::fabs(radius) * s, offset.x * scale.x, offset.y * scale.y, 0, 0};
}

b2Fixture* CircleCollider2D::MakeFixture(const ShapeKey& key, b2Body* body, bool sensor) const {
    b2CircleShape shape;
    shape.m_radius = std::max(key[0], kMinRadius);
    shape.m_p.Set(key[1], key[2]);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 0;  // the rigid body's mass is set explicitly
    def.isSensor = sensor;
    return body->CreateFixture(&def);
}
