/*
 * Steps a simulated world at 60 frames a second and checks where keyed clips leave transforms,
 * sprite alpha and state names. Animation plays clips by name, Animator adds states that hand over
 * to a next one, and SkeletonAnimation queues animations on track 0. Clips are registered first
 * and started by name, then World::Frame moves the time on. The tests share one World, which the
 * fixture resets before and after each of them.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
// Frame counts below turn into clip time through this step: 15 frames are 0.25 s, 60 are 1 s.
constexpr float kFrame = 1.0f / 60;

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
    // A figure drawn from parts, as the cat at the launcher is.
    static GameObject* Figure() {
        // The nesting matters, since tracks address parts by path from the animated object: the
        // ear is "Head/Ear", not "Ear". It also carries the figure's one SpriteRenderer, which the
        // alpha track needs.
        GameObject* cat = GameObject::Create("Cat");
        for (const char* part : {"Body", "Tail"}) GameObject::Create(part, &cat->transform());
        GameObject* head = GameObject::Create("Head", &cat->transform());
        GameObject::Create("Ear", &head->transform())->AddComponent<SpriteRenderer>();
        return cat;
    }
};

TEST_F(AnimationTest, AClipPlayedOnceEndsOnItsLastKeysOnSelfAndChildren) {
    GameObject* cat = Figure();
    auto* animation = cat->AddComponent<Animation>();
    AnimationClip clip;
    clip.Scale("", {{0, {1, 1, 1}}, {0.25f, {1.2f, 0.8f, 1}}, {0.5f, {0.5f, 0.5f, 1}}})
        .Rotation("Tail", {{0, 0}, {0.5f, 40}})
        .Alpha("Head/Ear", {{0, 1}, {0.5f, 0.25f}})
        .Position("Body", {{0, {0, 0, 0}}, {0.5f, {0, 0.3f, 0}}});
    animation->AddClip("ShrinkToOne", clip);
    ASSERT_TRUE(animation->Play("ShrinkToOne"));
    EXPECT_TRUE(animation->IsPlaying("ShrinkToOne"));

    Frames(15);  // a quarter of a second: on the middle key
    EXPECT_NEAR(cat->transform().localScale().x, 1.2f, 1e-3);
    // The tail has no key at 0.25 s, so this value is interpolated: 40 * 0.25 / 0.5 = 20.
    EXPECT_NEAR(cat->transform().Find("Tail")->localEulerAngles().z, 20, 0.1);
    // 45 frames in all, 0.75 s, overshoot the 0.5 s clip. The exact comparisons that follow hold
    // because the final key values are applied as they are, not extrapolated.
    Frames(30);
    EXPECT_FALSE(animation->IsPlaying("ShrinkToOne"));
    EXPECT_EQ(cat->transform().localScale(), Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(cat->transform().Find("Tail")->localEulerAngles().z, 40);
    EXPECT_EQ(cat->transform().Find("Body")->localPosition(), Vector3(0, 0.3f, 0));
    EXPECT_EQ(
        cat->transform().Find("Head")->Find("Ear")->gameObject()->GetComponent<SpriteRenderer>()->color.a,
        0.25f);
}

TEST_F(AnimationTest, LoopingClipsRepeatAndEventsFireEachCycle) {
    GameObject* o = GameObject::Create("Firework");
    auto* animation = o->AddComponent<Animation>();
    int bursts = 0;
    AnimationClip clip;
    clip.Track("", AnimatedProperty::LocalPositionY, {{0, 0}, {0.5f, 1}, {1, 0}})
        .Event(0.5f, [&](GameObject&) { ++bursts; })
        .Looping();
    animation->AddClip("Firework", clip);
    animation->Play("Firework");
    Frames(100);  // 1 2/3 s: two thirds into the second cycle
    EXPECT_TRUE(animation->IsPlaying("Firework"));
    // 1.667 s wraps to 0.667 s, on the way down from 1 at 0.5 s to 0 at 1 s: 1 - 0.167 / 0.5 =
    // 0.667.
    EXPECT_NEAR(o->transform().localPosition().y, 2.0f / 3, 0.01);
    // The event at 0.5 s was passed at 0.5 s and again at 1.5 s.
    EXPECT_EQ(bursts, 2);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, UnknownNamesAndPathsWarnAndKeepWhatPlays) {
    GameObject* o = GameObject::Create("Button");
    auto* animation = o->AddComponent<Animation>();
    animation->AddClip("ButtonEffect",
                       AnimationClip{}.Scale("Missing", {{0, {1, 1, 1}}, {1, {2, 2, 2}}}).Looping());
    // Capturing starts after AddClip, so the warning about the missing path has to come from Play,
    // when the clip's paths meet a real object.
    Debug::Capture capture;
    animation->Play("ButtonEffect");
    EXPECT_TRUE(capture.contains(Debug::Level::Warning, "Missing"));
    EXPECT_FALSE(animation->Play("Nope"));
    EXPECT_TRUE(capture.contains(Debug::Level::Warning, "Nope"));
    EXPECT_TRUE(animation->IsPlaying("ButtonEffect"));
    Frames(5);
    // A track without a target is dropped; it does not fall back to scaling the button itself.
    EXPECT_EQ(o->transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(AnimationTest, AnimatorStatesPlayByNameAndHandOverToTheirNextState) {
    GameObject* o = GameObject::Create("Display");
    auto* animator = o->AddComponent<Animator>();
    animator->AddState("Idle",
                       AnimationClip{}.Track("", AnimatedProperty::LocalScaleX, {{0, 1}, {1, 1}}).Looping());
    // The last argument names the state to enter when this 0.2 s clip ends.
    animator->AddState(
        "Touched",
        AnimationClip{}.Track("", AnimatedProperty::LocalScaleX, {{0, 1}, {0.1f, 1.3f}, {0.2f, 1}}), "Idle");
    ASSERT_TRUE(animator->Play("Touched"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Touched");
    // Six frames reach the 0.1 s key, the peak of 1.3. Seven more make 0.217 s, just past the end,
    // so Idle has taken over.
    Frames(6);
    EXPECT_NEAR(o->transform().localScale().x, 1.3f, 0.02f);
    Frames(7);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(o->transform().localScale().x, 1);

    Debug::Capture capture;
    EXPECT_FALSE(animator->Play("Missing"));
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(capture.count(Debug::Level::Warning), 1u);

    // Disabled, it holds still; enabling again resumes.
    animator->Play("Touched");
    animator->setEnabled(false);
    // Half a second would finish the 0.2 s clip twice over, so the state can only survive if its
    // time stands still. The 15 frames after enabling are 0.25 s, enough to finish it.
    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Touched");
    animator->setEnabled(true);
    Frames(15);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimationTest, TheSkeletonPlaysItsQueuedAnimationAfterTheFirst) {
    GameObject* cat = Figure();
    auto* skeleton = cat->AddComponent<SkeletonAnimation>();
    skeleton->DefineAnimation(
        "state1", AnimationClip{}.Scale("Body", {{0, {1, 1, 1}}, {0.5f, {1, 1.05f, 1}}, {1, {1, 1, 1}}}));
    skeleton->DefineAnimation("state2", AnimationClip{}.Rotation("Head", {{0, 0}, {0.3f, -30}}));
    // Naming the animation here does not need a Play call: the component has started it by the end
    // of the first frame.
    skeleton->startingAnimation = "state1";
    Frames(1);
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state1");

    // Throw once, then stand again, looping.
    skeleton->SetAnimation(0, "state2", false);
    skeleton->AddAnimation(0, "state1", true, 0);
    Frames(15);  // 0.25 s: still throwing
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state2");
    Frames(5);
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state1");
    // "state1" has no track for the head, so nothing turns it back after the handover.
    EXPECT_EQ(cat->transform().Find("Head")->localEulerAngles().z, -30);  // the throw ended on its last key
    // Two seconds cover two cycles of the 1 s clip. The clip is not marked Looping(), so the
    // repeat comes from the flag given to AddAnimation.
    Frames(120);
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state1");  // looping

    // A delay counts from the end of the current cycle of a looping animation.
    skeleton->SetAnimation(0, "state1", true);
    // The switch is due at 1 + 0.5 = 1.5 s: 80 frames (1.33 s) fall short of it, 95 frames (1.58
    // s) are past it.
    skeleton->AddAnimation(0, "state2", false, 0.5f);
    Frames(80);  // 1.33 s: past the cycle end (1 s) but not the delay
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state1");
    Frames(15);
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state2");
    Frames(60);
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state2");  // a finished one stays on the track
}

TEST_F(AnimationTest, TheSkeletonWarnsOnUnknownNamesAndOtherTracks) {
    GameObject* cat = Figure();
    auto* skeleton = cat->AddComponent<SkeletonAnimation>();
    skeleton->DefineAnimation("state3", AnimationClip{}.Rotation("Tail", {{0, 0}, {1, 10}}).Looping());
    skeleton->SetAnimation(0, "state3", true);
    Debug::Capture capture;
    EXPECT_FALSE(skeleton->SetAnimation(0, "dance", true));
    EXPECT_FALSE(skeleton->AddAnimation(0, "dance", true, 0));
    // The name is known here; the call is refused for its track number.
    EXPECT_FALSE(skeleton->SetAnimation(1, "state3", true));
    EXPECT_EQ(capture.count(Debug::Level::Warning), 3u);
    EXPECT_EQ(skeleton->GetCurrentAnimationName(0), "state3");
    Frames(30);
    // 0.5 s into a turn of 10 degrees a second gives 5, so the three refused calls neither stopped
    // nor restarted the animation.
    EXPECT_NEAR(cat->transform().Find("Tail")->localEulerAngles().z, 5, 0.2);
}
}  // namespace
