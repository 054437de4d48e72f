/*
 * Steps animations and effects at 60 frames a second and checks what they do to scale, colour,
 * sprite and lifetime. The fixture tests run in a bare World and attach the animations themselves;
 * the last two use BoardWorld, to show that the board's templates carry the same behaviour. Most
 * tests look once early, where the change must be visible, and once after the end, where the
 * object must be at rest, back in the pool or destroyed.
 */
#include "board/DisplayAnimations.h"

#include <gtest/gtest.h>

#include <set>

#include "BoardTestSupport.h"
#include "board/EffectPrefabs.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"

namespace {

// World is shared by the whole program. Resetting it on both sides keeps objects of an earlier
// test out of this one and leaves none for the next.
class DisplayAnimationsTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    // Adding 0.5 before the cut rounds to the nearest frame: 0.08 s is 4.8 frames and runs as 5,
    // where plain truncation would run 4. Time moves only through these frames, so results do not
    // depend on the machine's speed.
    static void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) World::Get().Frame(1.0f / 60);
    }
    // An empty name means the root itself. A missing child gives null, and the tests dereference
    // the result directly, so ask only for a child that must exist.
    static const SpriteRenderer* RendererAt(GameObject* root, const std::string& child) {
        Transform* t = child.empty() ? &root->transform() : root->transform().Find(child);
        return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    }
};

TEST_F(DisplayAnimationsTest, TouchedSquashesThenSettlesAtScaleOne) {
    GameObject* display = GameObject::Create("Display");
    Animator* animator = DisplayAnimations::AddTouched(display);
    EXPECT_FALSE(animator->enabled());  // waits for a touch
    animator->setEnabled(true);
    ASSERT_TRUE(animator->Play("Touched"));
    // Five frames in, the squash is near its widest: x above 1.08 while y is below 0.92.
    Run(0.08f);
    Vector3 squashed = display->transform().localScale();
    EXPECT_GT(squashed.x, 1.08f);
    EXPECT_LT(squashed.y, 0.92f);
    // A further full length takes the clip past its end, so the scale must be back at one, not
    // merely close to it on the way.
    Run(DisplayAnimations::kTouchedSeconds);
    Vector3 s = display->transform().localScale();
    EXPECT_FLOAT_EQ(s.x, 1);
    EXPECT_FLOAT_EQ(s.y, 1);
    EXPECT_FLOAT_EQ(s.z, 1);
}

TEST_F(DisplayAnimationsTest, StampComesDownFromLargeAndRestsAtScaleOne) {
    GameObject* stamp = GameObject::Create("HighScoreStamp");
    stamp->AddComponent<SpriteRenderer>()->sprite = Sprite::Named("star_full");
    Animation* animation = DisplayAnimations::AddShrinkToOne(stamp);
    ASSERT_TRUE(animation->Play("ShrinkToOne"));
    // One frame is enough to show the start of the clip, more than twice the size and less than
    // half opaque. A stamp that began at rest would fail here.
    World::Get().Frame(1.0f / 60);
    EXPECT_GT(stamp->transform().localScale().x, 2.0f);
    EXPECT_LT(RendererAt(stamp, "")->color.a, 0.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(stamp->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(RendererAt(stamp, "")->color.a, 1);
}

TEST_F(DisplayAnimationsTest, MonsterOpensItsMouthInState2AndShutsItInState1) {
    // The sprite names are built from the kind, so running both catches a figure that shows the
    // other kind's face.
    for (int kind : {15, 16}) {
        GameObject* skeleton = GameObject::Create("Skeleton");
        SkeletonAnimation* figure = DisplayAnimations::AddMonsterFigure(skeleton, kind, {0.7f, 0.7f}, 10);
        Run(0.1f);
        const std::string closed = "monster_" + std::to_string(kind) + "_closed";
        const std::string open = "monster_" + std::to_string(kind) + "_open";
        EXPECT_EQ(figure->GetCurrentAnimationName(0), "state1");
        EXPECT_EQ(RendererAt(skeleton, "Face")->sprite.name, closed);
        // As the board does when the monster swallows a shot.
        figure->SetAnimation(0, "state2", false);
        // Queued behind state2 on the same track with no extra delay: state2 plays once, then
        // state1 loops. Without this entry nothing would bring the closed mouth back.
        figure->AddAnimation(0, "state1", true, 0);
        Run(0.2f);
        EXPECT_EQ(RendererAt(skeleton, "Face")->sprite.name, open);
        // 1.2 s after the swallow began, state2 must have ended and the queued state1 taken over.
        Run(1.0f);
        EXPECT_EQ(figure->GetCurrentAnimationName(0), "state1");
        EXPECT_EQ(RendererAt(skeleton, "Face")->sprite.name, closed);
    }
}

TEST_F(DisplayAnimationsTest, BirdAlternatesItsWingFrames) {
    GameObject* bird = GameObject::Create("Bird");
    bird->AddComponent<SpriteRenderer>()->sprite = Sprite::Named("bird_23", {0.42f, 0.42f});
    DisplayAnimations::AddBirdFlap(bird, 23);
    std::set<std::string> seen;
    // Collects each sprite name shown during one second. Comparing whole sets demands both wing
    // frames and rejects a third.
    for (int i = 0; i < 60; ++i) {
        World::Get().Frame(1.0f / 60);
        seen.insert(RendererAt(bird, "")->sprite.name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"bird_23", "bird_23_wings_down"}));
}

TEST_F(DisplayAnimationsTest, PooledEffectGoesBackByItselfAndReplaysWhenReused) {
    ObjectPool& pool = ObjectPool::Get("EffectsPool");
    Prefab burst = EffectPrefabs::PopBurst();
    GameObject* effect = pool.Spawn(burst, {1, 2, 0});
    ASSERT_NE(effect, nullptr);
    // 12 frames in, the burst is still out and fading. The 18 frames after that bring it to 0.5 s,
    // by which time it must have returned without help.
    Run(0.2f);
    EXPECT_TRUE(pool.IsSpawned(effect));
    EXPECT_LT(RendererAt(effect, "")->color.a, 1.0f);  // fading
    Run(0.3f);
    EXPECT_FALSE(pool.IsSpawned(effect));
    EXPECT_FALSE(effect->activeInHierarchy());
    // A late hand-back by whoever spawned it (as the bubbles do after 1 s) changes nothing.
    pool.Despawn(effect, 0.5f);

    GameObject* again = pool.Spawn(burst, {0, 0, 0});
    // The rest of the test is about a second life of the same object, so it stops if the pool
    // hands out another one.
    ASSERT_EQ(again, effect);  // reused, not built again
    World::Get().Frame(1.0f / 60);
    // The first life ended faded out. Being nearly opaque and small after one frame shows that the
    // clip restarted instead of resuming at its end.
    EXPECT_GT(RendererAt(again, "")->color.a, 0.9f);  // the animation started over
    EXPECT_LT(again->transform().localScale().x, 0.7f);
}

TEST_F(DisplayAnimationsTest, EffectsNotFromThePoolDestroyThemselves) {
    const Prefab effects[] = {EffectPrefabs::Cure(),          EffectPrefabs::FallingLeaves(22),
                              EffectPrefabs::ThunderStrike(), EffectPrefabs::Firework(),
                              EffectPrefabs::StarEffect(),    EffectPrefabs::BombBoom(),
                              EffectPrefabs::IceShards()};
    // Handles are needed because these objects destroy themselves: a handle then reads empty,
    // where a raw pointer would dangle.
    std::vector<Ref<GameObject>> shown;
    for (const Prefab& p : effects) shown.push_back(Instantiate(p, {0, 0, 0}));
    Run(0.1f);
    for (const auto& e : shown) ASSERT_TRUE(e) << "gone too early";
    // 2.6 s in total is the longest that any effect in the list may last.
    Run(2.5f);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_FALSE(shown[i]) << effects[i].name << " is still there";
}

TEST_F(DisplayAnimationsTest, PopBurstTakesTheColourOfTheLookItReplaces) {
    // The same burst is tinted twice on purpose: blue first, then by a look without a colour,
    // which must set it back to white (1, 1, 1).
    GameObject* effect = Instantiate(EffectPrefabs::PopBurst(), {});
    GameObject* blue = GameObject::Create("Look");
    blue->AddComponent<SpriteRenderer>()->sprite = Sprite::Named("bubble_3");
    EffectPrefabs::TintLike(effect, blue);
    Color c = RendererAt(effect, "")->color;
    EXPECT_GT(c.b, c.r);
    EXPECT_GT(c.b, c.g);
    // A reused burst over a look without a colour must not keep the old tint.
    GameObject* locker = GameObject::Create("Look");
    locker->AddComponent<SpriteRenderer>()->sprite = Sprite::Named("locker_13");
    EffectPrefabs::TintLike(effect, locker);
    c = RendererAt(effect, "")->color;
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 1);
    EXPECT_FLOAT_EQ(c.b, 1);
}

}  // namespace

namespace {

// The board's own templates, as the game scene sets them up.
TEST(DisplayAnimationsOnTheBoard, PopBurstOfABubbleIsTintedByItsLook) {
    BoardWorld world;
    GameObject* object = Instantiate(BubbleTemplates::BubbleObject(), {0, 0, 0});
    Bubble* bubble = object->GetComponent<Bubble>();
    bubble->SetBubbleColor(3, 0, false);  // the catalog's rotation shows colour 3 as bubble_3
    bubble->EffectBubble(bubble->ShowingPart.get());
    const SpriteRenderer* burst = nullptr;
    // Searches by name because EffectBubble's burst is not handed to the test. Inactive objects
    // are skipped, since a burst resting in a pool has the same name.
    for (const auto& o : World::Get().objects())
        if (o->name == "BubbleExplosion" && o->activeInHierarchy()) burst = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(burst, nullptr);
    EXPECT_GT(burst->color.b, burst->color.r);
    EXPECT_GT(burst->color.b, burst->color.g);
}

}  // namespace

namespace {

TEST(DisplayAnimationsOnTheBoard, IdleSpecialsTurnWithoutTakingTheTouchFromThem) {
    BoardWorld world;
    // In the board tests these kinds are the black hole, the bomb and the wild bubble.
    for (int kind : {18, 26, 27}) {
        GameObject* look = Instantiate(BubbleTemplates::Display(kind), {});
        // Six frames of idling must already have turned the look about z.
        for (int i = 0; i < 6; ++i) BoardWorld::Frame();
        EXPECT_NE(look->transform().localEulerAngles().z, 0.0f) << kind;
        auto* touched = look->GetComponent<Animator>();
        ASSERT_NE(touched, nullptr) << kind;
        touched->setEnabled(true);
        touched->Play("Touched");
        // Five frames is where the fixture's squash test expects x above 1.08. Reaching it here
        // shows that the idle turn leaves the scale to the touch animation.
        for (int i = 0; i < 5; ++i) BoardWorld::Frame();
        EXPECT_GT(look->transform().localScale().x, 1.08f) << kind;
    }
}

}  // namespace
