/*
 * Runs tweens on objects in a World stepped by hand and checks the easing curves separately. A
 * call such as Tween::Move registers a tween, chained calls set its ease, delay and completion
 * callback, and each World::Frame then moves the object on until the tween ends and calls back.
 * Values on the way are checked with a tolerance, but end values exactly, because a tween has to
 * land on its target. The callbacks refer to the test's locals, and the fixture resets the World
 * so that no tween outlives its test.
 */
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
};

TEST(EasingTest, CurvesStartAtZeroEndAtOneAndBackCurvesOvershoot) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,
                   Ease::OutBack, Ease::InOutBack, Ease::OutBounce}) {
        EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6) << int(e);
        EXPECT_EQ(Easing::Evaluate(e, 1), 1) << int(e);
        EXPECT_EQ(Easing::Evaluate(e, 2), 1) << int(e);  // clamped
    }
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.25f), 0.25f);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75, and the first half of InOutQuad gives 2 * 0.25^2 =
    // 0.125.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.3f), 0.0f);
    // Both names have one value, so a switch over Ease cannot have a case for each.
    EXPECT_EQ(Ease::Default, Ease::OutQuad);
}

TEST_F(TweenTest, EachKindEndsExactlyOnItsValueAndCompletesOnce) {
    GameObject* parent = GameObject::Create("parent");
    // Away from the origin, so that mixing up local and world positions would give wrong end
    // values.
    parent->transform().setPosition({1, 1, 0});
    GameObject* o = GameObject::Create("menu", &parent->transform());
    int scaled = 0, moved = 0, movedLocal = 0;
    Tween::Scale(o, {1.5f, 1.5f, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++scaled; });
    Tween::Move(parent, {3, -2, 0}, 0.3f).OnComplete([&] { ++moved; });
    Tween::MoveLocal(o, {0.25f, 0.5f, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++movedLocal; });

    Frames(12);  // 0.2 s: everything still on its way
    EXPECT_EQ(scaled + moved + movedLocal, 0);
    EXPECT_NEAR(o->transform().localPosition().x, 0.25f * 0.5f, 1e-4);  // linear, half-way
    // 42 frames in all are 0.7 s, past the longest duration of 0.5 s. The further 30 below would
    // expose a callback that fires twice.
    Frames(30);
    EXPECT_EQ(o->transform().localScale(), Vector3(1.5f, 1.5f, 1));
    EXPECT_EQ(parent->transform().position(), Vector3(3, -2, 0));
    EXPECT_EQ(o->transform().localPosition(), Vector3(0.25f, 0.5f, 0));
    Frames(30);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(movedLocal, 1);
    EXPECT_EQ(Tween::runningCount(), 0u);
}

TEST_F(TweenTest, OutBackOvershootsBeforeSettling) {
    GameObject* o = GameObject::Create("menu");
    // Scaling from 0 to 1 makes the scale equal to the curve's own value, so a largest value above
    // 1.05 is an overshoot of more than 5 percent.
    o->transform().setLocalScale({0, 0, 0});
    Tween::Scale(o, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        World::Get().Frame(kFrame);
        largest = std::max(largest, o->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_EQ(o->transform().localScale().x, 1);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItBegins) {
    GameObject* o = GameObject::Create("panel");
    Tween::MoveLocal(o, {10, 0, 0}, 0.2f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_EQ(o->transform().localPosition(), Vector3(0, 0, 0));
    o->transform().setLocalPosition({5, 0, 0});  // moved by something else before the tween begins
    Frames(21);                                  // 0.6 s in all: 0.1 s into the move
    // Half-way from 5 to 10. Had the start been read when the tween was created, half-way from 0
    // would give 5. The tolerance is below one frame's step of about 0.42.
    EXPECT_NEAR(o->transform().localPosition().x, 7.5f, 0.3f);
    Frames(10);
    EXPECT_EQ(o->transform().localPosition().x, 10);
}

TEST_F(TweenTest, ADestroyedTargetEndsQuietlyAndKillSkipsTheCallback) {
    GameObject* gone = GameObject::Create("gone");
    GameObject* killed = GameObject::Create("killed");
    int calls = 0;
    Tween::Scale(gone, {2, 2, 2}, 0.2f).OnComplete([&] { ++calls; });
    Tween::Move(killed, {4, 0, 0}, 0.2f).OnComplete([&] { ++calls; });
    Frames(3);
    Destroy(gone);
    Tween::Kill(killed);
    // Read after the kill, so the later comparison shows that further frames leave the object
    // where it stopped.
    Vector3 held = killed->transform().position();
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(killed->transform().position(), held);
    EXPECT_FALSE(Tween::IsTweening(killed));
    // Counts the destroyed object's tween too, which has to be dropped although its target is
    // gone.
    EXPECT_EQ(Tween::runningCount(), 0u);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTweenAndZeroDurationJumps) {
    GameObject* o = GameObject::Create("button");
    std::vector<int> order;
    // The callback adds a tween while the World is still inside its frame, so the set of running
    // tweens can grow during the update.
    Tween::Scale(o, {1.25f, 1.25f, 1}, 0.1f).OnComplete([&] {
        order.push_back(1);
        Tween::Scale(o, {1, 1, 1}, 0).OnComplete([&] { order.push_back(2); });
    });
    int frames = 0;
    // The limit of 20 turns a callback that never comes into a failed check instead of an endless
    // loop.
    while (order.empty() && frames < 20) {
        World::Get().Frame(kFrame);
        ++frames;
    }
    // 0.1 s is six frames; one either way allows for rounding in the summed time.
    EXPECT_NEAR(frames, 6, 1);
    EXPECT_EQ(order, std::vector<int>{1});  // the chained tween starts on the next frame
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(o->transform().localScale(), Vector3(1, 1, 1));
}
}  // namespace
