#pragma once
#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class b2Body;
class b2Fixture;
class b2Shape;
class Rigidbody2D;

// A shape in the 2D physics world, scaled by its object's lossy scale. It belongs to the
// object's Rigidbody2D if there is one, otherwise to a static body of its own. Destroying the
// component removes the shape.
class Collider2D : public Component {
  public:
    bool isTrigger = false;
    Vector2 offset{};

    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the shape (brings the shape up to date first).
    bool OverlapPoint(Vector2 point);

    // Engine side.
    void Sync();
    // Sync, unless nothing was moved, scaled or reshaped since the last one (the step's own pass:
    // a rigid body coming or going, or activity, syncs through Sync).
    void SyncIfChanged();
    bool ContainsSynced(Vector2 point) const;
    void ForgetFixture(const b2Body* destroyedBody);

  protected:
    using ShapeKey = std::array<float, 5>;
    // The shape in body coordinates, at the given lossy scale.
    virtual ShapeKey Key(Vector3 scale) const = 0;
    virtual b2Fixture* MakeFixture(const ShapeKey& key, b2Body* body, bool sensor) const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Pose {
        float x = 0, y = 0, degrees = 0;
        bool operator==(const Pose&) const = default;
    };
    void DropFixture();
    void DropOwnBody();

    b2Body* ownBody_ = nullptr;  // static body when there is no rigid body
    Pose ownPose_{};
    b2Fixture* fixture_ = nullptr;
    b2Body* fixtureBody_ = nullptr;
    Ref<Rigidbody2D> fixtureRigidbody_;
    ShapeKey builtKey_{};
    bool builtTrigger_ = false;
    uint64_t syncedWorldVersion_ = 0;
    bool live_ = false;  // between OnEnable and OnDisable: an inactive one has nothing to sync
};
