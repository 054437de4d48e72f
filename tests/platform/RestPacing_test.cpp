// The browser's frame loop calms down only while nothing but ambient motion is on screen: a loop
// that rested through a shot or a touch would show the player a stuttering game.
#include "platform/RestPacing.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/AmbientMotion.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/World.h"

namespace {
constexpr double kFrameMs = 1000.0 / 60;

// Frames of a quiet screen (only ambient motion) from `fromMs` on; true if the last one rests.
bool QuietFrames(RestPacing& pacing, double fromMs, double forMs, uint64_t otherChanges = 7) {
    bool rest = false;
    for (double t = fromMs; t <= fromMs + forMs; t += kFrameMs) rest = pacing.Rest({t, otherChanges});
    return rest;
}

TEST(RestPacingTest, RestsOnlyAfterTheScreenHasBeenQuietForTheSettleTime) {
    RestPacing pacing;
    EXPECT_FALSE(QuietFrames(pacing, 0, RestPacing::kSettleMs - 2 * kFrameMs));
    EXPECT_TRUE(QuietFrames(pacing, RestPacing::kSettleMs, 3 * kFrameMs));
}

TEST(RestPacingTest, AnyActivityBringsFullSpeedBackAtOnceAndRestartsTheWait) {
    struct Case {
        const char* what;
        std::function<void(RestPacing::Frame&)> busy;
    };
    const Case cases[] = {
        {"something not ambient changed", [](RestPacing::Frame& f) { f.otherChanges += 1; }},
        {"drawn with no object changed", [](RestPacing::Frame& f) { f.drawnWithoutChange = true; }},
        {"input", [](RestPacing::Frame& f) { f.input = true; }},
        {"a finger held down", [](RestPacing::Frame& f) { f.held = true; }},
        {"work waiting for frames", [](RestPacing::Frame& f) { f.workWaiting = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestPacing pacing;
        double t = 2 * RestPacing::kSettleMs;
        ASSERT_TRUE(QuietFrames(pacing, 0, t));
        RestPacing::Frame frame{t + kFrameMs, 7};
        c.busy(frame);
        EXPECT_FALSE(pacing.Rest(frame));
        // Quiet again afterwards (the changed count is the new normal): rests once settled.
        t += 2 * kFrameMs;
        EXPECT_FALSE(QuietFrames(pacing, t, RestPacing::kSettleMs / 2, frame.otherChanges));
        EXPECT_TRUE(
            QuietFrames(pacing, t + RestPacing::kSettleMs / 2, RestPacing::kSettleMs, frame.otherChanges));
    }
}

TEST(RestPacingTest, AWakeFromOutsideTheFramesRestartsTheWait) {
    RestPacing pacing;
    ASSERT_TRUE(QuietFrames(pacing, 0, 2 * RestPacing::kSettleMs));
    const double woke = 2 * RestPacing::kSettleMs + kFrameMs;
    pacing.Wake(woke);
    EXPECT_FALSE(QuietFrames(pacing, woke, RestPacing::kSettleMs - 2 * kFrameMs));
}

class AmbientMotionTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(float(kFrameMs / 1000));
    }
    static AnimationClip Sway() {
        AnimationClip clip;
        clip.Rotation("", {{0, 0}, {0.5f, 10}, {1, 0}});
        return clip;
    }
};

// A looping clip (the cat's breathing) is ambient; a clip played once or a plain move is not.
TEST_F(AmbientMotionTest, OnlyLoopingClipsCountAsAmbient) {
    GameObject* cat = GameObject::Create("Cat");
    auto* loop = cat->AddComponent<Animation>();
    AnimationClip sway = Sway();
    sway.Looping();
    loop->AddClip("Stand", sway);
    ASSERT_TRUE(loop->Play("Stand"));
    Frames(2);
    uint64_t other = AmbientMotion::OtherChanges();
    const uint64_t drawn = DrawChanges::count;
    Frames(30);
    EXPECT_GT(DrawChanges::count, drawn) << "the loop did not move anything";
    EXPECT_EQ(AmbientMotion::OtherChanges(), other);

    GameObject* ball = GameObject::Create("Ball");
    auto* once = ball->AddComponent<Animation>();
    once->AddClip("Throw", Sway());
    ASSERT_TRUE(once->Play("Throw"));
    Frames(10);
    EXPECT_GT(AmbientMotion::OtherChanges(), other) << "a clip played once counted as ambient";

    other = AmbientMotion::OtherChanges();
    ball->transform().setLocalPosition({1, 2, 0});
    EXPECT_GT(AmbientMotion::OtherChanges(), other);
}
}  // namespace
