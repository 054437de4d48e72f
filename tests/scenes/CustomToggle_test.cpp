/*
 * Checks a CustomToggle on a button with two child objects, one for each state, by looking at
 * which child is active and what the listener heard. SetUp builds a new scene for each test and
 * records the delegate's calls in order, so a test can compare the whole history.
 */
#include "scenes/CustomToggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class CustomToggleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        GameObject* button = GameObject::Create("Toggle");
        on = GameObject::Create("On", &button->transform());
        off = GameObject::Create("Off", &button->transform());
        toggle = button->AddComponent<CustomToggle>();
        toggle->OnGroup = on;
        toggle->OffGroup = off;
        toggle->toggleDelegate.AddListener([this](bool state) { reported.push_back(state); });
    }
    void TearDown() override { World::Get().Reset(); }

    GameObject* on = nullptr;
    GameObject* off = nullptr;
    CustomToggle* toggle = nullptr;
    std::vector<bool> reported;
};

TEST_F(CustomToggleTest, StartingChangesNothing) {
    // Both groups start active, so a start-up that applied the initial state would hide one of
    // them or reach the listener.
    World::Get().Frame(kFrame);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_TRUE(reported.empty());
}

TEST_F(CustomToggleTest, ToggleFlipsShowsTheMatchingGroupAndReports) {
    toggle->Toggle();
    EXPECT_TRUE(toggle->toggleState);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    toggle->Toggle();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

TEST_F(CustomToggleTest, SetToggleReportsEvenWithoutAChange) {
    toggle->SetToggle(false);
    // This call changes nothing, yet the listener hears false again, hence two entries.
    toggle->SetToggle(false);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());
    EXPECT_EQ(reported, (std::vector<bool>{false, false}));
}

}  // namespace
