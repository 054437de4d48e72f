/*
 * Drives the SceneKit builders and KeyboardMenu on a simulated screen and reads the results back
 * from the widgets themselves. The fixture clears the world and the input around each test,
 * installs a UiDriver and makes a canvas on which the tests build panels, buttons, labels and
 * stars. A test then alternates between an action, such as a tap, a key or a call to animate, and
 * a number of frames, because animations, copied label text and the change of the active menu are
 * checked only after frames have passed.
 */
#include "scenes/SceneKit.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/UiTestSupport.h"

namespace {

class SceneKitTest : public ::testing::Test {
  protected:
    // The order matters: the world is emptied and the screen size set before the canvas is made,
    // so the canvas belongs to the fresh world and to a 540 by 960 screen.
    void SetUp() override {
        World::Get().Reset();
        Input::Reset();
        Screen::width = 540;
        Screen::height = 960;
        ui.Install();
        canvas = SceneKit::MakeCanvas("Canvas");
    }
    void TearDown() override {
        UiDriver::Uninstall();
        World::Get().Reset();
        Input::Reset();
    }
    UiDriver ui;
    GameObject* canvas = nullptr;
};

TEST_F(SceneKitTest, PanelGrowsWithOvershootAndShrinksAwayThenHides) {
    GameObject* panel = SceneKit::MakePanel(canvas, "Menu", {800, 800}, "Paused");
    EXPECT_FALSE(panel->activeSelf());
    bool grown = false, gone = false;
    SceneKit::Grow(panel, [&] { grown = true; });
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0);
    float peak = 0;
    // The frame counts bracket the half second: at about a sixtieth of a second per frame, 29
    // frames give 0.483 s and the two that follow give 0.517 s. The peak is sampled on every frame
    // because the overshoot is gone again once the scale settles at 1.
    for (int i = 0; i < 29; ++i) {
        UiDriver::Frame();
        peak = std::max(peak, panel->transform().localScale().x);
    }
    EXPECT_FALSE(grown) << "half a second has not passed yet";
    EXPECT_GT(peak, 1.0f) << "the back-out curve overshoots before it settles";
    UiDriver::Frames(2);
    EXPECT_TRUE(grown);
    EXPECT_FLOAT_EQ(panel->transform().localScale().y, 1);

    SceneKit::Shrink(panel, [&] { gone = true; });
    // The same bracket on the way out: after 29 frames the panel must still be active, and by 31
    // both the callback has run and the panel is hidden.
    UiDriver::Frames(29);
    EXPECT_TRUE(panel->activeSelf()) << "still shrinking";
    UiDriver::Frames(2);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SceneKitTest, ShownDimmerSwallowsPressesMeantForButtonsBelow) {
    int clicks = 0;
    Button* below = SceneKit::MakeButton(canvas, "Below", "Play", {0.5f, 0.5f}, {0, 0}, {560, 170},
                                         SceneKit::kButtonGreen, [&] { ++clicks; });
    GameObject* overlay = SceneKit::MakeCanvas("Overlay", 10);
    GameObject* dimmer = SceneKit::MakeDimmer(overlay);
    // All three taps hit the same button, and only the dimmer's active flag changes between them,
    // so the count must go 1, 1, 2.
    ui.Tap(below);
    EXPECT_EQ(clicks, 1) << "a hidden dimmer lets the press through";
    dimmer->SetActive(true);
    ui.Tap(below);
    EXPECT_EQ(clicks, 1);
    dimmer->SetActive(false);
    ui.Tap(below);
    EXPECT_EQ(clicks, 2);
}

TEST_F(SceneKitTest, ButtonPlaysItsPressAnimationAndLabelOutlineFollowsTheFace) {
    Button* button = SceneKit::MakeButton(canvas, "Go", "Go", {0.5f, 0.5f}, {0, 0});
    SceneKit::PlayButtonEffect(button);
    // Five frames catch the button while it is still pressed in; another 0.4 s is past the end,
    // where the scale must be back at exactly 1.
    UiDriver::Frames(5);
    EXPECT_LT(button->transform().localScale().x, 1.0f);
    UiDriver::Seconds(0.4f);
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1);

    Text* score = SceneKit::MakeLabel(canvas, "Score", "0", {0.5f, 0.8f}, {0, 0}, {400, 100}, 60);
    // Only the returned text is written. The other five are found through the shared parent and
    // must have taken over the new string after one frame.
    score->text = "1270";
    UiDriver::Frame();
    std::vector<Text*> texts;
    score->transform().parent()->gameObject()->GetComponentsInChildren<Text>(texts);
    ASSERT_EQ(texts.size(), 6u) << "four outline copies, a shadow and the face";
    for (Text* t : texts) EXPECT_EQ(t->text, "1270");
}

TEST_F(SceneKitTest, StarRowLightsTheFirstStars) {
    GameObject* row = SceneKit::MakeStarRow(canvas, "Stars", {0.5f, 0.5f}, {0, 0});
    ASSERT_EQ(row->transform().children().size(), 3u);
    // Going from 3 to 1 at the end checks that stars are switched off again as well as on. A count
    // above the row's size, such as 7 below, is held to 3.
    for (int lit : {0, 2, 3, 1}) {
        SceneKit::SetStars(row, lit);
        EXPECT_EQ(SceneKit::LitStars(row), lit);
    }
    SceneKit::SetStars(row, 7);
    EXPECT_EQ(SceneKit::LitStars(row), 3);
}

TEST_F(SceneKitTest, ArrowsMoveTheFocusPastSwitchedOffButtonsAndReturnPresses) {
    std::vector<int> pressed;
    GameObject* panel = SceneKit::MakePanel(canvas, "Menu", {800, 900}, "");
    auto* menu = panel->AddComponent<KeyboardMenu>();
    // The anchors run 0.8, 0.5, 0.2, so index order is top to bottom. Each callback copies i,
    // since the loop variable is gone when the button is pressed.
    for (int i = 0; i < 3; ++i)
        menu->buttons.emplace_back(
            SceneKit::MakeButton(panel, "B" + std::to_string(i), "B", {0.5f, 0.8f - 0.3f * float(i)}, {0, 0},
                                 {500, 150}, SceneKit::kButtonBlue, [&pressed, i] { pressed.push_back(i); }));
    bool backed = false;
    menu->onBack = [&] { backed = true; };
    menu->buttons[1]->interactable = false;
    panel->SetActive(true);
    UiDriver::Frame();

    ui.Key(KeyCode::DownArrow);
    EXPECT_EQ(menu->focusedIndex(), 0) << "the first key shows the focus";
    ui.Key(KeyCode::DownArrow);
    EXPECT_EQ(menu->focusedIndex(), 2) << "the switched-off button is skipped";
    ui.Key(KeyCode::DownArrow);
    EXPECT_EQ(menu->focusedIndex(), 0) << "the focus wraps";
    // Going up from index 0 wraps to the last button, again passing over nothing that is enabled,
    // so Return must report 2.
    ui.Key(KeyCode::UpArrow);
    ui.Key(KeyCode::Return);
    EXPECT_EQ(pressed, std::vector<int>{2});
    ui.Key(KeyCode::Escape);
    EXPECT_TRUE(backed);

    // A second menu shown on top takes the keys; the first gets them back when it closes.
    GameObject* popup = SceneKit::MakePanel(canvas, "Popup", {600, 400}, "");
    auto* top = popup->AddComponent<KeyboardMenu>();
    top->buttons.emplace_back(SceneKit::MakeButton(popup, "Ok", "Ok", {0.5f, 0.5f}, {0, 0}, {400, 150},
                                                   SceneKit::kButtonGreen, [&] { pressed.push_back(9); }));
    popup->SetActive(true);
    UiDriver::Frame();
    EXPECT_EQ(KeyboardMenu::Top(), top);
    // Return presses the popup's button without an arrow key first. After the popup closes, the
    // same key reaches the first menu, whose focus is still on index 2; hence 2, 9, 2.
    ui.Key(KeyCode::Return);
    popup->SetActive(false);
    UiDriver::Frame();
    ui.Key(KeyCode::Return);
    EXPECT_EQ(pressed, (std::vector<int>{2, 9, 2}));
}

}  // namespace
