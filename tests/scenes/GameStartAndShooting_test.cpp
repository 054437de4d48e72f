// A puzzle game starts, opens, loads its bullets, and the player's finger aims, shoots,
// calls a shot off and swaps the bullets.
#include <cmath>
#include <optional>

#include "GameSceneTestSupport.h"
#include "core/MovingQueue.h"
#include "gameplay/ArrowController.h"
#include "gameplay/ShopController.h"
#include "platform/Collider2D.h"
#include "platform/RenderList.h"
#include "platform/TextMesh.h"

// Walks the start in its order: callStarted, the board's isDoneLoading, allLoadingDone,
// gameStarted, then a bullet at rest in each slot. Each flag is also checked to be still down one
// stage earlier, so a stage that runs too soon fails here.
TEST_F(GameScene, PuzzleGameWaitsForTheBoardThenOpensAndLoadsBothBullets) {
    StartLevel(1);
    Frame();
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(game()->callStarted) << "the game starts one step after the scene";
    Frame();
    ASSERT_TRUE(game()->callStarted);
    ASSERT_NE(board(), nullptr);
    EXPECT_FALSE(board()->isDoneLoading());
    EXPECT_FALSE(game()->allLoadingDone);
    EXPECT_GT(Camera::main()->transform().position().y, 0.f) << "the board put the camera above the field";
    // No bullet has been drawn yet, so the counter still holds the level's full number of moves.
    EXPECT_EQ(record()->RemainBubbleShoot, board()->getMapData()->Moves);

    ASSERT_TRUE(RunUntil([] { return board()->isDoneLoading(); }));
    // The controller gets one more frame to notice that the board is done and raise its own flag.
    Frame();
    EXPECT_TRUE(game()->allLoadingDone);
    EXPECT_FALSE(game()->gameStarted);
    ASSERT_TRUE(RunUntil([] { return game()->gameStarted; }));
    EXPECT_FLOAT_EQ(Camera::main()->transform().position().y, 0.f);
    ASSERT_TRUE(RunUntil(ReadyToShoot, 120)) << "a bullet in each slot soon after play begins";
    EXPECT_EQ(game()->_loadedBubble->transform().position(), Launcher());
    EXPECT_EQ(game()->_waitingBubble->transform().position(),
              game()->WaitingPosition->transform().position());
    // Filling the two slots takes two from the counter, so it holds only the bullets that are in
    // neither slot. A level with 20 moves stands at 18 here.
    EXPECT_EQ(record()->RemainBubbleShoot, board()->getMapData()->Moves - 2);
    EXPECT_EQ(game()->_shootArrow->shownColorId(), game()->_loadedBubble->ID);
}

TEST_F(GameScene, ATapDuringTheScrollHurriesTheOpeningButNotDuringLoading) {
    // Twelve equal rows make the board tall enough for a long scroll. A cell of 10 is kind 1 with
    // special 0.
    std::vector<std::string> rows(12, "10,20,30,40,50,60,10,20,30");
    InstallLevel(7, rows);
    // Plays the opening of the same level from a fresh world and returns the frames from the
    // middle of the scroll until play begins. Both runs count from the same point, so the results
    // can be compared.
    auto framesToPlay = [this](bool tap) {
        World::Get().Reset();
        StartLevel(7);
        Frames(3);
        if (tap) Tap({0, 0, 0});  // still loading: ignored
        EXPECT_FALSE(game()->startGamePhase1Ended);
        EXPECT_TRUE(RunUntil([] { return game()->allLoadingDone; }));
        // 45 frames are 0.75 s: the half second before the camera moves and then 0.25 s of
        // scrolling.
        Frames(45);  // the scroll has begun
        if (tap) {
            Tap({0, 0, 0});
            EXPECT_TRUE(game()->startGamePhase1Ended);
        }
        int frames = 0;
        // The cap keeps a game that never starts from hanging the test; the count of 600 it would
        // return breaks the bound on the tapped run.
        while (!game()->gameStarted && frames < 600) {
            Frame();
            ++frames;
        }
        EXPECT_FLOAT_EQ(Camera::main()->transform().position().y, 0.f);
        return frames;
    };
    int slow = framesToPlay(false);
    int fast = framesToPlay(true);
    // 12 rows scroll for 1.8 s; after 0.25 s of it a tap leaves a fifth of the rest.
    EXPECT_GT(slow, 90);
    // With 1.55 s of scroll left, the untouched run needs about 93 frames. A fifth of that is 0.31
    // s, about 19 frames, which leaves a small margin under 25.
    EXPECT_LT(fast, 25);
}

struct AimCase {
    const char* name;
    Vector3 offset;  // from the launcher
    // Both expected velocities have length 1/7 (0.101015 times the square root of 2 is 0.142857),
    // so the distance of the finger from the launcher sets the direction but not the speed.
    Vector2 velocity;
};

TEST_F(GameScene, PressDragAndReleaseInTheTouchAreaFireTheLoadedBullet) {
    const AimCase cases[] = {
        {"straight up", {0, 3, 0}, {0, 1.f / 7}},
        {"45 degrees right", {1.5f, 1.5f, 0}, {0.101015f, 0.101015f}},
    };
    StartLevel(1);
    for (const AimCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        // Kept to show below that the very object from the slot moves to the flying list, not a
        // copy of it.
        Bubble* bullet = game()->_loadedBubble.get();
        Vector3 aim = Launcher() + c.offset;
        // The press lands a little off the target, so the drag has to turn the guide before its
        // angle is checked.
        Press(aim + Vector3{-0.4f, -0.3f, 0});
        EXPECT_TRUE(game()->_usingArrow);
        EXPECT_TRUE(game()->_shootArrow->partsContainer->activeSelf()) << "the guide shows while aiming";
        Drag(aim);
        // The guide's angle is in degrees counted from the x axis: 90 for straight up, 45 for the
        // offset (1.5, 1.5).
        EXPECT_NEAR(game()->_shootArrow->transform().eulerAngles().z,
                    std::atan2(c.offset.y, c.offset.x) * 57.29578f, 1e-3);
        Release(aim);
        ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
        EXPECT_EQ(game()->_flyingBubbles[0].get(), bullet);
        EXPECT_NEAR(bullet->velocity.x, c.velocity.x, 1e-5);
        EXPECT_NEAR(bullet->velocity.y, c.velocity.y, 1e-5);
        // The slot stays empty right after the shot, which is why each case begins by waiting for
        // ReadyToShoot.
        EXPECT_FALSE(game()->_loadedBubble);
        EXPECT_FLOAT_EQ(game()->shootDelay, GameplayController::SHOOT_DELAY_TIME);
        EXPECT_FALSE(game()->_usingArrow);
        EXPECT_NEAR(game()->_shootArrow->transform().eulerAngles().z, 90.f, 1e-4)
            << "back to the rest rotation";
        // The shot must be gone before the next case, which expects exactly one bullet in flight.
        ASSERT_TRUE(RunUntil([] { return game()->_flyingBubbles.empty(); }));
    }
}

TEST_F(GameScene, AReleaseOutsideTheTouchAreaCallsTheShotOff) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Press(Launcher() + Vector3{-1, 2, 0});
    Drag(Launcher() + Vector3{-1, 2.5f, 0});
    EXPECT_TRUE(game()->_displayingArrow);
    // Leaving the area only hides the guide; it is the release out here that ends the aim and
    // keeps the bullet in its slot.
    Drag(Launcher() + Vector3{1.2f, -0.6f, 0});  // below the touch area
    EXPECT_FALSE(game()->_displayingArrow) << "the guide hides while the finger is outside";
    Release(Launcher() + Vector3{1.2f, -0.6f, 0});
    EXPECT_TRUE(game()->_flyingBubbles.empty());
    EXPECT_TRUE(game()->_loadedBubble);
    EXPECT_FALSE(game()->_usingArrow);
    EXPECT_NEAR(game()->_shootArrow->transform().eulerAngles().z, 90.f, 1e-4);
    EXPECT_FALSE(game()->_shootArrow->partsContainer->activeSelf());
}

TEST_F(GameScene, TheSwapAreaExchangesTheBulletsAndNeverAims) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    // Both bullets are noted before the press, since afterwards the slots can no longer tell which
    // was which.
    Ref<Bubble> loaded = game()->_loadedBubble, waiting = game()->_waitingBubble;
    Vector3 swapAt = game()->WaitingPosition->transform().position();
    Press(swapAt);
    // The swap starts on the press itself, before the finger lifts.
    EXPECT_TRUE(game()->bubbleSwapping);
    EXPECT_FALSE(game()->_usingArrow);
    Release(swapAt);
    EXPECT_TRUE(game()->_flyingBubbles.empty());
    ASSERT_TRUE(RunUntil([] { return !game()->bubbleSwapping; }, 30));
    Frames(2);
    EXPECT_EQ(game()->_loadedBubble.get(), waiting.get());
    EXPECT_EQ(game()->_waitingBubble.get(), loaded.get());
    EXPECT_EQ(game()->_loadedBubble->transform().position(), Launcher());
    // The guide has to take the colour of the bullet that has just come into the launcher.
    EXPECT_EQ(game()->_shootArrow->shownColorId(), waiting->ID);
}

TEST_F(GameScene, APressWhileTheShopPanelIsOpenDoesNothing) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    // The panel is switched on directly, so no press of the test's own is involved in opening it.
    // Both the aiming area and the swap area are then tried.
    ShopController::Instance->ShopPanel->SetActive(true);
    Ref<Bubble> loaded = game()->_loadedBubble;
    Press(Launcher() + Vector3{0, 3, 0});
    EXPECT_FALSE(game()->_usingArrow);
    Release(Launcher() + Vector3{0, 3, 0});
    Press(game()->WaitingPosition->transform().position());
    EXPECT_FALSE(game()->bubbleSwapping);
    Release(game()->WaitingPosition->transform().position());
    EXPECT_TRUE(game()->_flyingBubbles.empty());
    EXPECT_EQ(game()->_loadedBubble.get(), loaded.get());
}

// The HUD takes its presses before the game reads them: a press that begins on the pause button
// is the button's, even when the finger slides into the field and lifts there.
TEST_F(GameScene, APressThatBeginsOnTheHudIsNeverAnAim) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    std::optional<Rect> pause;
    // The walk over the interface elements keeps the bounds of the first one named PauseButton, in
    // screen coordinates.
    ForEachUiElement([&](GameObject* object, const UiSpace& space, const Rect*) {
        if (object->name == "PauseButton" && !pause) pause = space.ScreenBounds();
    });
    ASSERT_TRUE(pause);
    const Vector2 onPause{pause->x + pause->width / 2, pause->y + pause->height / 2};
    const Vector2 inField = ScreenOf(Launcher() + Vector3{0, 3, 0});
    // The field reaches under the button here, as it may under a HUD laid over it on some shape.
    const Vector3 under = Camera::main()->ScreenToWorldPoint({onPause.x, onPause.y, 0});
    Transform& area = game()->touchableArea->transform();
    const Vector3 areaAt = area.position();
    // Centres the touch area under the button. Without this the press could miss the area anyway,
    // and the test would pass even if the HUD claimed nothing. The depth is left as it was.
    area.setPosition({under.x, under.y, areaAt.z});
    Frame();
    Ref<Bubble> loaded = game()->_loadedBubble;
    // TouchAt is used because these points are already screen positions, while Press expects a
    // world position.
    TouchAt([onPause] { Input::MouseDown(0, onPause); });
    EXPECT_FALSE(game()->_usingArrow) << "the button's, not an aim";
    TouchAt([inField] { Input::MouseMove(inField); });
    TouchAt([inField] { Input::MouseUp(0, inField); });
    EXPECT_TRUE(game()->_flyingBubbles.empty());
    EXPECT_EQ(game()->_loadedBubble.get(), loaded.get());
    EXPECT_FALSE(game()->gamePaused) << "released off the button: no click either";
    // The next press in the field aims and throws as ever.
    area.setPosition(areaAt);
    Frame();
    Tap(Launcher() + Vector3{0, 3, 0});
    EXPECT_EQ(game()->_flyingBubbles.size(), 1u);
}

TEST_F(GameScene, ShotsBounceOffEachSideWallOntoTheCorridorEdge) {
    StartLevel(1);
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side < 0 ? "left wall" : "right wall");
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        // Low along the wall's way, but clear of the power button's touch area at the lower left.
        Press(Launcher() + Vector3{side * 1.5f, 0.45f, 0});
        Release(Launcher() + Vector3{side * 1.5f, 0.45f, 0});
        ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
        Ref<Bubble> shot = game()->_flyingBubbles[0];
        // The centre of a shot turns half a radius inside the wall.
        float edge = side < 0 ? game()->playField.LeftWall + R() / 2 : game()->playField.RightWall - R() / 2;
        bool bounced = false;
        // Ends at the bounce, after two seconds, or when the shot comes to rest; in the last two
        // cases bounced stays false and the check below fails.
        for (int f = 0; f < 120 && !bounced && shot->isMoving; ++f) {
            float before = shot->velocity.x;
            Frame();
            // The product is negative only when the horizontal velocity changed sign during this
            // frame, so the test works for either wall.
            if (before * shot->velocity.x < 0) {
                bounced = true;
                EXPECT_EQ(shot->transform().position().x, edge)
                    << "put on the corridor edge in the bounce frame";
                // Compared exactly: the bounce flips the sign and loses no speed.
                EXPECT_EQ(shot->velocity.x, -before);
            }
        }
        EXPECT_TRUE(bounced);
        ASSERT_TRUE(RunUntil([] { return game()->_flyingBubbles.empty(); }));
    }
}

TEST_F(GameScene, TheRemainingShotsCountTheBulletsNotYetFired) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    record()->RemainBubbleShoot = 10;
    game()->UpdateHUD();
    // The 10 bullets still in the counter plus the loaded and the waiting one, both present since
    // ReadyToShoot held.
    EXPECT_EQ(game()->view.txtRemain->text, "12");
}

TEST_F(GameScene, AFingerAimsAndShootsLikeThePointerAndARestingFingerIsPassedOver) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Vector2 resting = ScreenOf(Launcher() + Vector3{1.5f, 2, 0});
    Vector2 aim = ScreenOf(Launcher() + Vector3{0, 3, 0});
    // A first finger rests inside the touch area; the second one does the aiming.
    TouchAt([resting] { Input::TouchDown(1, resting); });
    ASSERT_TRUE(game()->_usingArrow);
    // The first finger has started an aim of its own. Clearing the flag by hand means that only
    // the second finger can set it again.
    game()->_usingArrow = false;
    // A frame without events, so the first finger is merely held down when the second one arrives.
    Frame();
    TouchAt([aim] { Input::TouchDown(2, aim); });
    EXPECT_TRUE(game()->_usingArrow) << "the resting first finger is passed over";
    // Ten pixels further up is still straight above the launcher, so the shot keeps the velocity
    // (0, 1/7).
    TouchAt([aim] { Input::TouchMove(2, {aim.x, aim.y + 10}); });
    TouchAt([aim] { Input::TouchUp(2, {aim.x, aim.y + 10}); });
    ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
    EXPECT_NEAR(game()->_flyingBubbles[0]->velocity.x, 0.f, 1e-6);
    EXPECT_NEAR(game()->_flyingBubbles[0]->velocity.y, 1.f / 7, 1e-6);
}

TEST_F(GameScene, ATapBeforeTheScrollBeginsPutsTheCameraInPlaceAtOnce) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil([] { return game()->allLoadingDone; }));
    Frames(5);  // inside the first half second of the opening
    // The camera must still be above the field, or finding it at 0 after the tap would prove
    // nothing.
    ASSERT_GT(Camera::main()->transform().position().y, 0.f);
    Tap({0, 0, 0});
    EXPECT_TRUE(game()->startGamePhase1Ended);
    EXPECT_FLOAT_EQ(Camera::main()->transform().position().y, 0.f);
    // Three frames are enough because no scroll is left to play.
    ASSERT_TRUE(RunUntil([] { return game()->gameStarted; }, 3));
}

TEST_F(GameScene, SpaceOrEnterSkipsTheOpeningLikeATapWithoutShooting) {
    for (KeyCode key : {KeyCode::Space, KeyCode::Return}) {
        // Each key needs an opening that has not been skipped yet.
        World::Get().Reset();
        StartLevel(1);
        ASSERT_TRUE(RunUntil([] { return game()->allLoadingDone; }));
        Frames(5);
        ASSERT_GT(Camera::main()->transform().position().y, 0.f);
        TouchAt([key] { Input::KeyDown(key); });
        EXPECT_TRUE(game()->startGamePhase1Ended);
        EXPECT_FLOAT_EQ(Camera::main()->transform().position().y, 0.f);
        TouchAt([key] { Input::KeyUp(key); });
        ASSERT_TRUE(RunUntil([] { return game()->gameStarted; }, 3));
        // Half a second of play gives a shot wrongly caused by the key time to appear.
        Frames(30);
        EXPECT_TRUE(game()->_flyingBubbles.empty()) << "the key only skipped";
    }
}

TEST_F(GameScene, TheBackKeyPausesAndResumesPlayButDoesNothingBeforeTheGameStarts) {
    StartLevel(1);
    TouchAt([] { Input::KeyDown(KeyCode::Escape); });  // the game has not started yet
    EXPECT_FALSE(game()->gamePaused);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    TouchAt([] { Input::KeyDown(KeyCode::Escape); });
    EXPECT_TRUE(game()->gamePaused);
    Press(Launcher() + Vector3{0, 3, 0});
    EXPECT_FALSE(game()->_usingArrow) << "no aiming while paused";
    // The ignored press is lifted too, so no pointer is held down when play resumes.
    Release(Launcher() + Vector3{0, 3, 0});
    TouchAt([] { Input::KeyDown(KeyCode::Escape); });
    EXPECT_TRUE(game()->gamePaused) << "play waits for the pause menu to shrink away";
    // 31 frames are just over half a second, time for the menu to finish shrinking.
    Frames(31);
    EXPECT_FALSE(game()->gamePaused);
}
