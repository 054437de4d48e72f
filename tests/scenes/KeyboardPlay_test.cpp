// Playing with the keyboard (and so with a game controller, whose buttons are these keys): the
// arrows turn the aim with the same guide a finger shows, Space or Enter shoots, Tab or the down
// arrow swaps, and a held arrow turns in fine steps that speed up.
#include <cmath>

#include "GameSceneTestSupport.h"
#include "gameplay/ArrowController.h"
#include "gameplay/ShopController.h"

namespace {
float GuideDegrees() { return GameplayController::Instance->_shootArrow->transform().eulerAngles().z; }
}  // namespace

TEST_F(GameScene, ArrowKeysAimWithTheGuideAndSpaceOrEnterShootsThere) {
    StartLevel(1);
    for (KeyCode shoot : {KeyCode::Space, KeyCode::Return}) {
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        const float start = game()->keyAimDegrees;  // the keys keep their aim from shot to shot
        TouchAt([] { Input::KeyDown(KeyCode::RightArrow); });
        EXPECT_TRUE(game()->_usingArrow);
        EXPECT_TRUE(game()->_shootArrow->partsContainer->activeSelf()) << "the guide shows";
        const float tapped = GuideDegrees();
        EXPECT_NEAR(tapped, start - 1, 1e-3) << "a tap is a fine step";
        Frames(60);  // held for a second
        const float held = GuideDegrees();
        EXPECT_LT(held, tapped - 15) << "a held key keeps turning, faster";
        TouchAt([] { Input::KeyUp(KeyCode::RightArrow); });
        const float aimed = GuideDegrees();
        Frames(10);
        EXPECT_FLOAT_EQ(GuideDegrees(), aimed) << "a released key stops turning";

        Bubble* bullet = game()->_loadedBubble.get();
        TouchAt([shoot] { Input::KeyDown(shoot); });
        ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
        const float radians = aimed * 3.1415927f / 180;
        EXPECT_NEAR(bullet->velocity.x, std::cos(radians) / 7, 1e-4);
        EXPECT_NEAR(bullet->velocity.y, std::sin(radians) / 7, 1e-4);
        EXPECT_FALSE(game()->_usingArrow);
        TouchAt([shoot] { Input::KeyUp(shoot); });
        ASSERT_TRUE(RunUntil([] { return game()->_flyingBubbles.empty(); }));
    }
}

TEST_F(GameScene, HeldArrowsNeverAimFlatterThanTheTouchAreaAllows) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow}) {
        TouchAt([key] { Input::KeyDown(key); });
        Frames(240);
        EXPECT_TRUE(game()->_displayingArrow) << "the aim stays inside the touch area";
        const float degrees = GuideDegrees();
        EXPECT_GE(std::min(degrees, 180 - degrees), 10.f);
        EXPECT_LT(std::min(degrees, 180 - degrees), 12.f);
        TouchAt([key] { Input::KeyUp(key); });
    }
    // Up points straight up again.
    TouchAt([] { Input::KeyDown(KeyCode::UpArrow); });
    EXPECT_NEAR(GuideDegrees(), 90.f, 1e-3);
}

TEST_F(GameScene, TabOrTheDownArrowSwapsTheBullets) {
    StartLevel(1);
    for (KeyCode key : {KeyCode::Tab, KeyCode::DownArrow}) {
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        Ref<Bubble> loaded = game()->_loadedBubble, waiting = game()->_waitingBubble;
        TouchAt([key] { Input::KeyDown(key); });
        EXPECT_TRUE(game()->bubbleSwapping);
        TouchAt([key] { Input::KeyUp(key); });
        ASSERT_TRUE(RunUntil([] { return !game()->bubbleSwapping; }, 30));
        EXPECT_EQ(game()->_loadedBubble.get(), waiting.get());
        EXPECT_EQ(game()->_waitingBubble.get(), loaded.get());
        EXPECT_TRUE(game()->_flyingBubbles.empty());
    }
}

TEST_F(GameScene, AControllersStickTurnsTheAimBothWays) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    TouchAt([] { Input::SetHorizontalAxis(1); });
    Frames(20);
    const float right = GuideDegrees();
    EXPECT_LT(right, 70.f) << "pushed right, the aim turns right";
    TouchAt([] { Input::SetHorizontalAxis(-0.5f); });
    Frames(20);
    EXPECT_GT(GuideDegrees(), right + 10);
    TouchAt([] { Input::SetHorizontalAxis(0); });
    const float rest = GuideDegrees();
    Frames(5);
    EXPECT_FLOAT_EQ(GuideDegrees(), rest);
}

// A quick tap can be pressed and released between two frames; it still turns the aim its step.
TEST_F(GameScene, AnArrowTappedWithinOneFrameStillTurnsTheAim) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    const float start = game()->keyAimDegrees;
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::LeftArrow, KeyCode::RightArrow})
        TouchAt([key] {
            Input::KeyDown(key);
            Input::KeyUp(key);
        });
    EXPECT_NEAR(GuideDegrees(), start + 2, 1e-3) << "three steps left and one right";
}

// A click whose release finds no bullet ready (the next one still rolling in) leaves its aim
// behind; the keys take it over instead of waiting for a release that never comes.
TEST_F(GameScene, KeysStillAimAndShootAfterAClickThatFoundNoBulletReady) {
    StartLevel(1);
    const Vector3 above = Launcher() + Vector3{0, 3, 0};
    for (KeyCode first : {KeyCode::Space, KeyCode::LeftArrow}) {
        ASSERT_TRUE(RunUntil([] { return ReadyToShoot() && game()->_flyingBubbles.empty(); }));
        Tap(above);
        ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
        Tap(above);  // too soon: this release throws nothing
        ASSERT_TRUE(game()->_usingArrow) << "the click's aim is left behind";
        ASSERT_TRUE(RunUntil([] { return ReadyToShoot() && game()->_flyingBubbles.empty(); }));
        const float before = GuideDegrees();
        TouchAt([first] { Input::KeyDown(first); });
        if (first == KeyCode::LeftArrow) {
            EXPECT_TRUE(game()->keyAiming) << "an arrow takes the aim over";
            EXPECT_NE(GuideDegrees(), before);
            TouchAt([] { Input::KeyUp(KeyCode::LeftArrow); });
            TouchAt([] { Input::KeyDown(KeyCode::Space); });
        }
        EXPECT_EQ(game()->_flyingBubbles.size(), 1u) << "Space shoots after the clicks";
        TouchAt([] { Input::KeyUp(KeyCode::Space); });
    }
}

// The shop does not pause: while it is open its keys choose in it, and must neither turn the aim
// nor throw the bullet the keys were aiming.
TEST_F(GameScene, KeysChooseInTheOpenShopWithoutAimingOrShooting) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(70);  // the shop opens a second after play begins
    TouchAt([] { Input::KeyDown(KeyCode::LeftArrow); });
    TouchAt([] { Input::KeyUp(KeyCode::LeftArrow); });
    ASSERT_TRUE(game()->keyAiming);
    ShopController* shop = ShopController::Instance;
    shop->ShowShopButtonAction();
    Frames(30);
    ASSERT_TRUE(shop->ShopPanel->activeSelf());
    const float aimed = GuideDegrees();
    for (KeyCode key : {KeyCode::RightArrow, KeyCode::Space}) {
        TouchAt([key] { Input::KeyDown(key); });
        TouchAt([key] { Input::KeyUp(key); });
    }
    EXPECT_FLOAT_EQ(GuideDegrees(), aimed) << "the arrow moved in the shop, not the aim";
    EXPECT_TRUE(game()->_flyingBubbles.empty()) << "nothing thrown from under the shop";
    shop->CloseShopButtonAction();
    ASSERT_TRUE(RunUntil([shop] { return !shop->ShopPanel->activeSelf(); }, 60));
    TouchAt([] { Input::KeyDown(KeyCode::Space); });
    EXPECT_EQ(game()->_flyingBubbles.size(), 1u) << "the keys play again once it is closed";
}
