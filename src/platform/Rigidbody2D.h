#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"

class b2Body;

enum class RigidbodyType2D { Dynamic, Kinematic };

// A body in the 2D physics world. Kinematic bodies follow their transform (and their own
// velocity, if set); dynamic ones fall under gravity and drive the transform's position and
// z rotation. Values set before the body exists are kept and applied when it is made.
class Rigidbody2D : public Component {
  public:
    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool value) {
        SetBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 velocity() const;
    void setVelocity(Vector2 value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float mass() const { return mass_; }
    void setMass(float value);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float value);

    // A one-time push: acts over the next fixed step only (velocity change = force / mass * step).
    void AddForce(Vector2 force) { pendingForce_ = pendingForce_ + force; }

    // Engine side.
    b2Body* body() const { return body_; }
    void ApplyMass();
    void SyncFromTransform();
    void BeforeStep();
    void AfterStep();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Pose {
        float x = 0, y = 0, degrees = 0;
        bool operator==(const Pose&) const = default;
    };
    Pose ReadTransform() const;

    b2Body* body_ = nullptr;
    // Between OnEnable and OnDisable: a pooled body waiting inactive is passed over by every step
    // without reading its transform (OnEnable brings it up to date).
    bool live_ = false;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vector2 velocity_{};
    float angularVelocity_ = 0;
    float mass_ = 1;
    float gravityScale_ = 1;
    Vector2 pendingForce_{};
    Pose synced_{};
};
