/*
 * Checks the physics layer through its public face: point queries against colliders, the motion of
 * dynamic and kinematic bodies, and the cleanup of bodies. Tests place objects through their
 * transforms, then either query at once or run World frames to let physics step and write
 * positions back. Queries have to reflect transform and collider changes without a step in
 * between, whereas destroyed components go only when a frame runs. After each test the world is
 * reset and the body count must be zero, so a leaked body fails the test that left it.
 */
#include "platform/Physics2D.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class Physics2DTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override {
        World::Get().Reset();
        EXPECT_EQ(Physics2D::bodyCount(), 0u) << "bodies left behind after everything was destroyed";
    }

    // The object owns the returned collider, so the pointer is good only until the component or
    // its object is destroyed.
    static BoxCollider2D* Box(const char* name, Vector3 at, Vector2 size) {
        GameObject* o = GameObject::Create(name);
        o->transform().setPosition(at);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
};

TEST_F(Physics2DTest, OverlapPointFindsTheColliderUnderThePointOrNone) {
    // This box covers x from -2 to 2 and y from -3 to -1, so (1.9, -1.1) lies just inside a corner
    // and (2.1, -2) just outside an edge.
    BoxCollider2D* area = Box("area", {0, -2, 0}, {4, 2});
    GameObject* ball = GameObject::Create("ball");
    ball->transform().setPosition({3, 3, 0});
    ball->transform().setLocalScale({2, 2, 1});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;  // 1 unit once scaled

    // No physics step has run yet: the query still sees both shapes.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, -1.1f}), area);
    EXPECT_EQ(Physics2D::OverlapPoint({2.1f, -2}), nullptr);
    // The point is 0.9 from the circle's centre: inside the scaled radius of 1, but outside the
    // unscaled 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({3.9f, 3}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    // Moved, resized and made a trigger since the last query: the query follows.
    area->transform().setPosition({0, 5, 0});
    area->size = {1, 1};
    area->isTrigger = true;
    EXPECT_EQ(Physics2D::OverlapPoint({0, -2}), nullptr);
    // The box now reaches 0.5 each way from (0, 5), so 0.4 across is inside and 0.6 is outside.
    // Being a trigger doesn't hide it from the query.
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 5.4f}), area);
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 5}), nullptr);
}

TEST_F(Physics2DTest, WhereCollidersOverlapTheOneNearestTheViewerWins) {
    // The lower z is the nearer one. Both boxes cover the origin, but at x = 1.5 only the larger
    // back box is left to find.
    BoxCollider2D* back = Box("back", {0, 0, 1}, {4, 4});
    BoxCollider2D* front = Box("front", {0, 0, -1}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), front);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), back);
}

TEST_F(Physics2DTest, InactiveDisabledAndRemovedCollidersAreNotFound) {
    BoxCollider2D* a = Box("a", {0, 0, 0}, {1, 1});
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), a);
    a->setEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    a->setEnabled(true);

    // The owner is saved first, because the collider is gone after the next frame and can't be
    // asked for its object.
    GameObject* owner = a->gameObject();
    Destroy(a);
    World::Get().Frame(kFrame);
    EXPECT_EQ(owner->GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    World::Get().Frame(kFrame);  // stepping with the shape gone is fine
}

TEST_F(Physics2DTest, ADynamicBodyPushedOnceRisesAndFallsBack) {
    GameObject* o = GameObject::Create("bubble");
    auto* body = o->AddComponent<Rigidbody2D>();
    // The mass is set before the collider is added and has to survive that, as the expected
    // velocity below divides the force by 2.
    body->setMass(2);
    o->AddComponent<CircleCollider2D>()->radius = 0.2f;

    body->AddForce({0, 300});
    World::Get().Frame(Time::fixedDeltaTime);  // exactly one fixed step
    const float dt = Time::fixedDeltaTime;
    // The push acts for that one step only: dv = F / m * dt, plus that step's gravity.
    EXPECT_NEAR(body->velocity().y, 300.0f / 2 * dt - 9.81f * dt, 1e-4);
    EXPECT_GT(o->transform().position().y, 0);

    float peak = 0;
    // Two seconds are enough for the whole flight: the body tops out after about 0.3 s and is back
    // at its start after about 0.6 s.
    for (int i = 0; i < 120; ++i) {
        World::Get().Frame(kFrame);
        peak = std::max(peak, o->transform().position().y);
    }
    float v0 = 300.0f / 2 * dt;
    // The height of a throw is v² / 2g, here 9 / 19.62, or about 0.46. The tolerance allows for
    // stepped motion and for sampling once a frame.
    EXPECT_NEAR(peak, v0 * v0 / (2 * 9.81f), 0.05f);
    EXPECT_LT(o->transform().position().y, -1);  // it came back down
    EXPECT_LT(body->velocity().y, 0);
}

TEST_F(Physics2DTest, KinematicBodiesFollowTheirTransformAndSwitchingZeroesVelocity) {
    GameObject* o = GameObject::Create("bubble");
    auto* body = o->AddComponent<Rigidbody2D>();
    auto* circle = o->AddComponent<CircleCollider2D>();
    body->setIsKinematic(true);
    // In this half second a falling body would drop more than a unit, so an unchanged position
    // shows that gravity is not applied.
    for (int i = 0; i < 30; ++i) World::Get().Frame(kFrame);
    EXPECT_EQ(o->transform().position(), Vector3(0, 0, 0));  // no gravity on a kinematic body

    o->transform().setPosition({2, 1, 0.5f});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), circle);
    World::Get().Frame(kFrame);
    EXPECT_EQ(o->transform().position(), Vector3(2, 1, 0.5f));

    body->setIsKinematic(false);
    body->AddForce({0, 100});
    for (int i = 0; i < 6; ++i) World::Get().Frame(kFrame);
    // The body must really be moving here, or the zero velocity after the switch would prove
    // nothing.
    EXPECT_NE(body->velocity().y, 0);
    body->SetBodyType(RigidbodyType2D::Kinematic);
    EXPECT_EQ(body->velocity(), Vector2(0, 0));
    Vector3 held = o->transform().position();
    for (int i = 0; i < 10; ++i) World::Get().Frame(kFrame);
    EXPECT_EQ(o->transform().position(), held);
    EXPECT_FLOAT_EQ(held.z, 0.5f);  // physics never touches z
}

TEST_F(Physics2DTest, ADynamicBodyMovesItsObjectUnderAParentAndSpins) {
    GameObject* parent = GameObject::Create("board");
    parent->transform().setPosition({10, 0, 0});
    GameObject* o = GameObject::Create("bubble", &parent->transform());
    auto* body = o->AddComponent<Rigidbody2D>();
    // Without gravity only the set velocities act, so one second gives exactly 1 unit along x and
    // a 90 degree turn.
    body->setGravityScale(0);
    body->setVelocity({1, 0});
    body->setAngularVelocity(90);
    for (int i = 0; i < 50; ++i) World::Get().Frame(Time::fixedDeltaTime);  // one second
    EXPECT_NEAR(o->transform().position().x, 11, 1e-3);
    // The parent stands at x = 10, so the world result of 11 has to be converted back to a local
    // 1.
    EXPECT_NEAR(o->transform().localPosition().x, 1, 1e-3);
    EXPECT_NEAR(o->transform().eulerAngles().z, 90, 0.01);
}

TEST_F(Physics2DTest, DestroyingBodiesAndCollidersInAnyOrderLeavesNothingBehind) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<CircleCollider2D>();
    a->AddComponent<Rigidbody2D>();  // the shape moves from its static body onto this one
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<BoxCollider2D>();
    World::Get().Frame(kFrame);
    // One body per object: the static body that first held the circle must be gone once the shape
    // has moved.
    EXPECT_EQ(Physics2D::bodyCount(), 2u);

    Destroy(b->GetComponent<Rigidbody2D>());  // its shape falls back to a static body
    World::Get().Frame(kFrame);
    // Both objects were created at the origin, so either collider may answer. Once a is destroyed,
    // the answer has to be b's box.
    EXPECT_NE(Physics2D::OverlapPoint({0.3f, 0.3f}), nullptr);
    Destroy(a);
    World::Get().Frame(kFrame);
    EXPECT_EQ(Physics2D::OverlapPoint({0.3f, 0.3f}), b->GetComponent<BoxCollider2D>());
    Destroy(b);
    World::Get().Frame(kFrame);
    EXPECT_EQ(Physics2D::bodyCount(), 0u);
}
}  // namespace
