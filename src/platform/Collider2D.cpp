#include "platform/Collider2D.h"

#include <box2d/box2d.h>

#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

void Collider2D::Awake() { Physics2D::Register(this); }

void Collider2D::OnEnable() {
    live_ = true;
    Sync();
}

void Collider2D::OnDisable() {
    live_ = false;
    DropFixture();
    DropOwnBody();
}

void Collider2D::OnDestroy() {
    DropFixture();
    DropOwnBody();
    Physics2D::Unregister(this);
}

void Collider2D::Sync() {
    if (!isActiveAndEnabled() || gameObject()->isDestroying()) {
        DropFixture();
        DropOwnBody();
        return;
    }
    Rigidbody2D* rigidbody = attachedRigidbody();
    b2Body* target = rigidbody ? rigidbody->body() : nullptr;
    if (target) {
        if (fixture_ && fixtureBody_ != target) DropFixture();
        DropOwnBody();
    } else {
        Vector3 p = transform().position();
        Pose now{p.x, p.y, transform().eulerAngles().z};
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(now.x, now.y);
            def.angle = now.degrees * Mathf::Deg2Rad;
            ownBody_ = Physics2D::world().CreateBody(&def);
            ownPose_ = now;
        } else if (!(now == ownPose_)) {
            ownBody_->SetTransform({now.x, now.y}, now.degrees * Mathf::Deg2Rad);
            ownPose_ = now;
        }
        if (fixture_ && fixtureBody_ != ownBody_) DropFixture();
        target = ownBody_;
    }
    ShapeKey key = Key(transform().lossyScale());
    syncedWorldVersion_ = transform().worldVersion();
    if (fixture_ && (key != builtKey_ || isTrigger != builtTrigger_)) DropFixture();
    if (fixture_) return;
    fixture_ = MakeFixture(key, target, isTrigger);
    fixture_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    fixtureBody_ = target;
    fixtureRigidbody_ = target == ownBody_ ? nullptr : rigidbody;
    builtKey_ = key;
    builtTrigger_ = isTrigger;
}

void Collider2D::SyncIfChanged() {
    if (!live_ && !fixture_ && !ownBody_) return;
    if (fixture_ && transform().worldVersion() == syncedWorldVersion_ && isTrigger == builtTrigger_ &&
        Key(transform().lossyScale()) == builtKey_)
        return;
    Sync();
}

bool Collider2D::ContainsSynced(Vector2 point) const {
    return fixture_ && fixture_->TestPoint({point.x, point.y});
}

bool Collider2D::OverlapPoint(Vector2 point) {
    // The rigid body goes first, because the fixture hangs on it and the point is tested against
    // that body's pose.
    if (Rigidbody2D* rigidbody = attachedRigidbody()) rigidbody->SyncFromTransform();
    Sync();
    return isActiveAndEnabled() && ContainsSynced(point);
}

// Box2D frees a body's fixtures along with the body, so the pointers are only cleared here;
// calling DestroyFixture would touch freed memory.
void Collider2D::ForgetFixture(const b2Body* destroyedBody) {
    if (fixtureBody_ != destroyedBody) return;
    fixture_ = nullptr;
    fixtureBody_ = nullptr;
    fixtureRigidbody_.reset();
}

void Collider2D::DropFixture() {
    if (!fixture_) return;
    fixtureBody_->DestroyFixture(fixture_);
    // Box2D recomputes the mass from the remaining shapes; the body's own mass is set again.
    if (Rigidbody2D* rigidbody = fixtureRigidbody_.get()) rigidbody->ApplyMass();
    fixture_ = nullptr;
    fixtureBody_ = nullptr;
    fixtureRigidbody_.reset();
}

void Collider2D::DropOwnBody() {
    if (!ownBody_) return;
    if (fixtureBody_ == ownBody_) {
        fixture_ = nullptr;  // destroyed with the body
        fixtureBody_ = nullptr;
    }
    Physics2D::DestroyBody(ownBody_);
    ownBody_ = nullptr;
}
