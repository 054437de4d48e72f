/*
 * Keeps one Box2D world plus flat lists of registered bodies and colliders in a single
 * function-local State. The first call to world() creates the world and hooks Step into the
 * fixed-step loop; Step syncs transforms, then calls the bodies before and after Box2D advances.
 * OverlapPoint runs the same sync on demand and scans the collider list. The lists hold raw
 * pointers, so a component must unregister before it is deleted.
 */
#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

struct State {
    std::unique_ptr<b2World> world;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
};

State& state() {
    static State s;
    return s;
}

// Registering the same pointer again changes nothing, so Step calls each body's hooks once.
template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
}  // namespace

b2World& Physics2D::world() {
    State& s = state();
    // The step system is added only on this first creation; DestroyBody swaps worlds without
    // leaving the pointer null, so it is not added twice.
    if (!s.world) {
        s.world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        World::Get().AddFixedStepSystem("physics2d", [](float dt) { Step(dt); });
    }
    return *s.world;
}

Vector2 Physics2D::gravity() {
    b2Vec2 g = world().GetGravity();
    return {g.x, g.y};
}

void Physics2D::setGravity(Vector2 value) { world().SetGravity({value.x, value.y}); }

size_t Physics2D::bodyCount() { return size_t(world().GetBodyCount()); }

void Physics2D::Register(Rigidbody2D* body) { AddUnique(state().bodies, body); }
void Physics2D::Unregister(Rigidbody2D* body) { std::erase(state().bodies, body); }
void Physics2D::Register(Collider2D* collider) { AddUnique(state().colliders, collider); }
void Physics2D::Unregister(Collider2D* collider) { std::erase(state().colliders, collider); }

void Physics2D::ForgetBody(const b2Body* body) {
    for (Collider2D* c : state().colliders) c->ForgetFixture(body);
}

void Physics2D::DestroyBody(b2Body* body) {
    State& s = state();
    if (!s.world || !body) return;
    s.world->DestroyBody(body);
    if (s.world->GetBodyCount() == 0) {
        // Gravity is carried over by hand. A reference obtained from world() earlier dangles after
        // the swap, so ask for it again.
        b2Vec2 gravity = s.world->GetGravity();
        s.world = std::make_unique<b2World>(gravity);
    }
}

void Physics2D::SyncCollidersOf(const GameObject* object) {
    for (Collider2D* c : state().colliders)
        if (c->gameObject() == object) c->Sync();
}

void Physics2D::SyncTransforms() {
    State& s = state();
    for (Rigidbody2D* b : s.bodies) b->SyncFromTransform();
    for (Collider2D* c : s.colliders) c->SyncIfChanged();
}

void Physics2D::Step(float dt) {
    State& s = state();
    SyncTransforms();
    for (Rigidbody2D* b : s.bodies) b->BeforeStep();
    s.world->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* b : s.bodies) b->AfterStep();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    world();
    SyncTransforms();
    Collider2D* best = nullptr;
    float bestZ = 0;
    for (Collider2D* c : state().colliders) {
        if (!c->isActiveAndEnabled() || !c->ContainsSynced(point)) continue;
        float z = c->transform().position().z;
        // Only a strictly smaller z replaces a hit, so on a tie the collider registered first
        // wins.
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    }
    return best;
}
