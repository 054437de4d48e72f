/*
 * Keeps a Box2D body and its object's transform in step, in both directions. SyncFromTransform
 * pushes a transform changed from outside into the body, BeforeStep hands over the gathered force,
 * and AfterStep writes the simulated pose back. The pose in synced_ is the one both sides last
 * agreed on, so a difference from it means the transform was moved. Setters store their value as
 * well as forwarding it, because Awake builds the body from the stored values.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace {
// The lightest body allowed; a zero mass would make any push infinite.
constexpr float kMinMass = 0.0001f;
// Rotational inertia as for a disc of this radius, so that contacts can turn a body a little.
constexpr float kInertiaRadius = 0.25f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    return type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody;
}
}  // namespace

Rigidbody2D::Pose Rigidbody2D::ReadTransform() const {
    Vector3 p = transform().position();
    return {p.x, p.y, transform().eulerAngles().z};
}

void Rigidbody2D::Awake() {
    b2World& world = Physics2D::world();
    synced_ = ReadTransform();
    b2BodyDef def;
    def.type = ToBox2D(type_);
    def.position.Set(synced_.x, synced_.y);
    def.angle = synced_.degrees * Mathf::Deg2Rad;
    def.linearVelocity.Set(velocity_.x, velocity_.y);
    def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = gravityScale_;
    def.enabled = isActiveAndEnabled();
    body_ = world.CreateBody(&def);
    ApplyMass();
    Physics2D::Register(this);
    Physics2D::SyncCollidersOf(gameObject());
}

void Rigidbody2D::OnEnable() {
    // Must come before SyncFromTransform, which does nothing while live_ is false.
    live_ = true;
    if (!body_) return;
    SyncFromTransform();
    body_->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    live_ = false;
    if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (!body_) return;
    // The shapes on this body go with it; their colliders must not keep pointers to them.
    Physics2D::ForgetBody(body_);
    Physics2D::DestroyBody(body_);
    body_ = nullptr;
    Physics2D::Unregister(this);
    Physics2D::SyncCollidersOf(gameObject());
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (type == RigidbodyType2D::Kinematic) {
        // Box2D keeps the velocity of a body made kinematic; a kinematic body here starts still.
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (!body_) return;
    if (body_->GetType() != ToBox2D(type)) body_->SetType(ToBox2D(type));
    if (type == RigidbodyType2D::Kinematic) {
        body_->SetLinearVelocity({0, 0});
        body_->SetAngularVelocity(0);
    }
    // Box2D recomputes the mass from the shapes when the type changes, so the chosen mass is put
    // back.
    ApplyMass();
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 value) {
    velocity_ = value;
    if (body_) body_->SetLinearVelocity({value.x, value.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::setMass(float value) {
    mass_ = std::max(value, kMinMass);
    ApplyMass();
}

void Rigidbody2D::setGravityScale(float value) {
    gravityScale_ = value;
    if (body_) body_->SetGravityScale(value);
}

void Rigidbody2D::ApplyMass() {
    // For a kinematic body the value just stays in mass_ until SetBodyType makes it dynamic.
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    b2MassData data;
    data.mass = mass_;
    data.center.SetZero();
    // Half of mass times radius squared: a mass of 1 gives 0.5 * 0.0625 = 0.03125.
    data.I = 0.5f * mass_ * kInertiaRadius * kInertiaRadius;
    body_->SetMassData(&data);
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_ || !live_) return;
    Pose now = ReadTransform();
    if (now == synced_) return;
    body_->SetTransform({now.x, now.y}, now.degrees * Mathf::Deg2Rad);
    synced_ = now;
}

void Rigidbody2D::BeforeStep() {
    if (!live_) {
        // Dropped, so a body enabled later doesn't receive an old push.
        pendingForce_ = {};
        return;
    }
    // A zero force is not passed on, because the call would wake a sleeping body.
    if (body_ && body_->IsEnabled() && body_->GetType() == b2_dynamicBody &&
        (pendingForce_.x != 0 || pendingForce_.y != 0))
        body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
    pendingForce_ = {};
}

void Rigidbody2D::AfterStep() {
    if (!live_ || !body_ || !body_->IsEnabled() || !body_->IsAwake()) return;
    if (body_->GetType() == b2_kinematicBody && body_->GetLinearVelocity() == b2Vec2_zero &&
        body_->GetAngularVelocity() == 0)
        return;  // a still kinematic body follows its transform, never the other way round
    b2Vec2 p = body_->GetPosition();
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    float degrees = body_->GetAngle() * Mathf::Rad2Deg;
    // Uses the same conversion as when the angle was set, so an unturned body compares equal and
    // its rotation is not rewritten.
    if (body_->GetAngle() != synced_.degrees * Mathf::Deg2Rad) {
        Vector3 e = t.eulerAngles();
        t.setEulerAngles({e.x, e.y, degrees});
    }
    // Read back rather than copied from the body: rounding in the transform would otherwise look
    // like an outside move to the next SyncFromTransform.
    synced_ = ReadTransform();
}
