#pragma once
#include <cstddef>

#include "platform/MathTypes.h"

class b2Body;
class b2World;
class Collider2D;
class GameObject;
class Rigidbody2D;

// The one 2D physics world (Box2D, metres = world units), stepped with the fixed step.
// Bodies follow their objects' transforms before each step; dynamic bodies move them after.
class Physics2D {
  public:
    // The collider containing the point, or null. Where several overlap, the one nearest the
    // viewer (smallest world z) wins. Works without a step having run since colliders moved.
    static Collider2D* OverlapPoint(Vector2 point);

    static Vector2 gravity();
    static void setGravity(Vector2 value);
    static size_t bodyCount();

    // Engine side, used by the rigid body and collider components.
    static b2World& world();
    static void Register(Rigidbody2D* body);
    static void Unregister(Rigidbody2D* body);
    static void Register(Collider2D* collider);
    static void Unregister(Collider2D* collider);
    // Tells the colliders that a body (and so their shapes on it) is gone.
    static void ForgetBody(const b2Body* body);
    // Destroys a body; when it was the last one the world starts afresh, which also empties
    // the broad phase's move buffer (it only drains in a step, and grows with every body made
    // and destroyed without one).
    static void DestroyBody(b2Body* body);
    // Brings the shapes of one object's colliders up to date (after its rigid body came or went).
    static void SyncCollidersOf(const GameObject* object);
    // Pushes moved transforms into the bodies and rebuilds shapes whose size changed.
    static void SyncTransforms();

  private:
    static void Step(float dt);
};
