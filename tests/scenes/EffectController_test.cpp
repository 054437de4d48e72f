/*
 * Checks that one EffectController at a time holds the static Instance and fills the static
 * effects in BubbleEffects. Adding the component is enough for that, with no frame run first. A
 * second controller removes its own object while the first lives, and the place is free again once
 * the first is destroyed.
 */
#include "scenes/EffectController.h"

#include <gtest/gtest.h>

#include "board/BubbleEffects.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

class EffectControllerTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override {
        World::Get().Reset();
        // These are static and would carry one test's effects into the next.
        BubbleEffects::bubbleExplosion = BubbleEffects::bubbleBoom = BubbleEffects::iceBreak = {};
    }
    static void Frame() { World::Get().Frame(1.0f / 60); }
};

TEST_F(EffectControllerTest, FirstOneServesTheBubblesAndASecondRemovesItself) {
    auto* first = GameObject::Create("Effects")->AddComponent<EffectController>();
    EXPECT_EQ(EffectController::Instance, first);
    EXPECT_EQ(BubbleEffects::bubbleExplosion.name, first->bubbleExplosion.name);
    EXPECT_EQ(BubbleEffects::bubbleBoom.name, "BubbleBoom");
    EXPECT_EQ(BubbleEffects::iceBreak.name, "IceBreak");
    EXPECT_EQ(first->Birds.size(), 5u);

    GameObject* holder = GameObject::Create("Scene root");
    // Given a parent so that the detaching shows; a root object's parent is null anyway.
    GameObject* duplicate = GameObject::Create("More effects", &holder->transform());
    duplicate->AddComponent<EffectController>();
    // Destroyed at once, not at the end of the frame: out of the scene before the call returns.
    EXPECT_TRUE(duplicate->isDestroying());
    EXPECT_FALSE(duplicate->activeSelf());
    EXPECT_EQ(duplicate->transform().parent(), nullptr);
    EXPECT_TRUE(holder->transform().children().empty());
    EXPECT_EQ(GameObject::Find("More effects"), nullptr);
    EXPECT_EQ(EffectController::Instance, first);
    // The Ref turns false once the frame has removed the object, when the raw pointer can no
    // longer be used.
    Ref<GameObject> gone = duplicate;
    Frame();
    EXPECT_FALSE(gone);

    // The next scene's controller takes over once this one is gone.
    Destroy(first->gameObject());
    Frame();
    EXPECT_EQ(EffectController::Instance, nullptr);
    auto* next = GameObject::Create("Effects")->AddComponent<EffectController>();
    EXPECT_EQ(EffectController::Instance, next);
}

}  // namespace
