/*
 * Plays the button press animation on a bare object through half a second of simulated frames,
 * then checks how far the scale dipped, how far it overshot and where it came to rest.
 */
#include "scenes/UiAnimations.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

TEST(UiAnimationsTest, ButtonEffectPressesInPopsOutAndRestsAtScaleOne) {
    World::Get().Reset();
    GameObject* button = GameObject::Create("Button");
    Animation* animation = UiAnimations::AddButtonEffect(button);
    ASSERT_TRUE(animation->Play("ButtonEffect"));
    // Both extremes start at the resting scale of 1, so the two bounds below can pass only if some
    // frame really moved the scale past them.
    float low = 1, high = 1;
    for (int i = 0; i < 30; ++i) {
        World::Get().Frame(1.0f / 60);
        low = std::min(low, button->transform().localScale().x);
        high = std::max(high, button->transform().localScale().x);
    }
    EXPECT_LT(low, 0.93f);
    EXPECT_GT(high, 1.03f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(button->transform().localScale().y, 1);
    EXPECT_TRUE(animation->HasClip("ButtonEffect100"));
    World::Get().Reset();
}

}  // namespace
