// The play field from the screen, scoring, the combo upgrade, the star bar and its markers.
#include "GameSceneTestSupport.h"
#include "gameplay/ArrowController.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace {
// Reads the first child's own active flag, which is what switches when a target is reached; the
// marker object itself is not consulted.
bool Lit(GameObject* marker) { return marker->transform().GetChild(0)->gameObject()->activeSelf(); }
float MarkerX(const Ref<GameObject>& marker) {
    return marker->GetComponent<RectTransform>()->anchoredPosition.x;
}
}  // namespace

TEST_F(GameScene, TheWallsAndBubbleSizesFollowTheScreen) {
    struct Case {
        int width, height;
        float left, right, radius;
    };
    // The last column is the distance between the walls divided by 9.5, for example 4.4 / 9.5 =
    // 0.463.
    const Case cases[] = {
        {1080, 1920, -2.2f, 2.2f, 4.4f / 9.5f},
        {540, 960, -2.2f, 2.2f, 4.4f / 9.5f},
        {1080, 2400, -1.75f, 1.75f, 3.5f / 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        World::Get().Reset();
        Screen::width = c.width;
        Screen::height = c.height;
        StartLevel(1);
        Frames(2);
        ASSERT_TRUE(game()->callStarted);
        EXPECT_FLOAT_EQ(game()->playField.LeftWall, c.left);
        EXPECT_FLOAT_EQ(game()->playField.RightWall, c.right);
        EXPECT_FLOAT_EQ(game()->playField.BUBBLE_RADIUS, c.radius);
        EXPECT_FLOAT_EQ(game()->playField.BUBBLE_SCALE, c.radius / 0.67f);
        EXPECT_FLOAT_EQ(game()->playField.BUBBLE_COLLIDE_RADIUS, c.radius - 0.14f);
        ASSERT_TRUE(board());
        EXPECT_FLOAT_EQ(board()->playField.LeftWall, c.left) << "the board plays on the game's field";
        EXPECT_FLOAT_EQ(board()->playField.BUBBLE_RADIUS, c.radius);
        EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 4.f);
    }
    EXPECT_NEAR(4.4f / 9.5f, 0.463f, 5e-4);
    EXPECT_NEAR(4.4f / 9.5f / 0.67f, 0.691f, 5e-4);
}

// Markers are placed against the top target over 140 units: 1000 / 3000 * 140 = 46.67. The bar is
// measured against 1.1 times that target, so it is full at 3300, not at 3000.
TEST_F(GameScene, StarMarkersSitInProportionAndTheBarFillsAtATenthOverTheTopTarget) {
    InstallLevel(5, {"10,20,30,40,50,60,10,20,30"}, 20, {1000, 2000, 3000});
    StartLevel(5);
    Frames(2);
    EXPECT_NEAR(MarkerX(game()->view.StarTargetFlags[0]), 46.67f, 0.01f);
    EXPECT_NEAR(MarkerX(game()->view.StarTargetFlags[1]), 93.33f, 0.01f);
    EXPECT_FLOAT_EQ(MarkerX(game()->view.StarTargetFlags[2]), 140.f);

    record()->CurrentScore = 900;
    // Giving zero points leaves the score as set but asks for a star update, which the next frame
    // draws. The tests below use the same step after writing CurrentScore directly.
    game()->GiveBubblePoint(0);
    Frame();
    EXPECT_NEAR(game()->view.Starbar->fillAmount(), 900.f / 3300.f, 1e-6);
    for (auto& marker : game()->view.StarTargetFlags) EXPECT_FALSE(Lit(marker.get()));
    record()->CurrentScore = 2100;
    game()->GiveBubblePoint(0);
    Frame();
    EXPECT_TRUE(Lit(game()->view.StarTargetFlags[0].get())) << "a jump past two targets lights both";
    EXPECT_TRUE(Lit(game()->view.StarTargetFlags[1].get()));
    EXPECT_FALSE(Lit(game()->view.StarTargetFlags[2].get()));
    // A jump past every target lights all three markers, not only the highest.
    record()->CurrentScore = 3100;
    game()->GiveBubblePoint(0);
    Frame();
    for (auto& marker : game()->view.StarTargetFlags) EXPECT_TRUE(Lit(marker.get()));
    record()->CurrentScore = 3300;
    game()->GiveBubblePoint(0);
    Frame();
    EXPECT_FLOAT_EQ(game()->view.Starbar->fillAmount(), 1.f);
}

TEST_F(GameScene, ALevelWithoutAThreeStarTargetLeavesTheBarAndMarkersEmpty) {
    // The level parser refuses such targets; a record built another way may still hold them.
    InstallLevel(5, {"10,20,30,40,50,60,10,20,30"}, 20);
    // Replaced before StartLevel, so the level starts with a top target of zero. Both the fill and
    // the marker positions divide by it, and must come out as 0 rather than as infinity or NaN.
    GlobalData::FindLevel(5)->Targets = std::array<int, 3>{0, 0, 0};
    StartLevel(5);
    Frames(2);
    record()->CurrentScore = 500;
    game()->GiveBubblePoint(0);
    Frame();
    EXPECT_FLOAT_EQ(game()->view.Starbar->fillAmount(), 0.f);
    for (auto& marker : game()->view.StarTargetFlags) {
        EXPECT_FLOAT_EQ(MarkerX(marker), 0.f);
        EXPECT_FALSE(Lit(marker.get()));
    }
}

// In the second case the targets differ by one, which a float cannot hold at this size. A score
// equal to the second target must light that marker and leave the third dark, so the comparison
// has to stay exact.
TEST_F(GameScene, TheBarStaysRightForTargetsNearTheLargestInt) {
    // Ten times these targets does not fit in an int.
    const std::array<int, 3> cases[] = {{500000000, 800000000, 1000000000},
                                        {2147483645, 2147483646, 2147483647}};
    for (const auto& targets : cases) {
        World::Get().Reset();
        InstallLevel(5, {"10,20,30,40,50,60,10,20,30"}, 20, targets);
        StartLevel(5);
        Frames(2);
        // Worked out in double because 2147483647 * 1.1 is about 2.36 billion, beyond an int.
        double full = double(targets[2]) * 1.1;
        record()->CurrentScore = targets[1];
        game()->GiveBubblePoint(0);
        Frame();
        EXPECT_NEAR(game()->view.Starbar->fillAmount(), double(targets[1]) / full, 1e-6) << targets[2];
        EXPECT_TRUE(Lit(game()->view.StarTargetFlags[1].get()));
        EXPECT_FALSE(Lit(game()->view.StarTargetFlags[2].get()));
    }
}

TEST_F(GameScene, PointsGrowWithTheComboAndEverySixthComboUpgradesTheLoadedBullet) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    record()->CurrentScore = 100;
    record()->ComboCount = 3;
    // Cleared first, so that finding it true below proves GiveBubblePoint set it.
    game()->needUpdateStar = false;
    game()->GiveBubblePoint(20);
    // At combo 3, 20 points are worth 35, taking 100 to 135.
    EXPECT_EQ(record()->CurrentScore, 135);
    EXPECT_TRUE(game()->needUpdateStar);
    EXPECT_TRUE(game()->needUpdateHUD);
    Frame();
    EXPECT_EQ(game()->view.txtScore->text, "Score: 135");

    Bubble* loaded = game()->_loadedBubble.get();
    int waitingKind = game()->_waitingBubble->ID;
    for (int combo : {6, 12}) {
        // Back to kind 1 before each combo, otherwise the upgrade from 6 would still be there at
        // 12 and hide a missing one. Either special kind, 26 or 27, is accepted.
        loaded->SetBubbleColor(1, 0, false);
        game()->SetComboCount(combo);
        EXPECT_EQ(record()->ComboCount, combo);
        EXPECT_TRUE(loaded->ID == 26 || loaded->ID == 27) << loaded->ID;
    }
    loaded->SetBubbleColor(1, 0, false);
    game()->SetComboCount(5);
    EXPECT_EQ(loaded->ID, 1);
    game()->_loadedBubble.reset();
    // 18 is a multiple of six, so an upgrade is due, but the loaded slot is empty. The call must
    // cope with that and not turn to the waiting bullet instead.
    game()->SetComboCount(18);
    EXPECT_EQ(loaded->ID, 1);
    EXPECT_EQ(game()->_waitingBubble->ID, waitingKind) << "only the loaded bullet is upgraded";
}

TEST_F(GameScene, LostShotsStopAtZeroAndABubbleIsPoppedOrDroppedOnce) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    // One shot left and two losses: the count goes 1, 0, 0, while the second loss still shows its
    // notice.
    record()->RemainBubbleShoot = 1;
    game()->ReduceShootTrigger();
    game()->ReduceShootTrigger();
    EXPECT_EQ(record()->RemainBubbleShoot, 0);
    EXPECT_EQ(game()->view.subTextRoot->transform().childCount(), 2) << "a notice for each lost shot";

    Bubble* a = board()->getBubbleList()->at(0).get();
    Bubble* b = board()->getBubbleList()->at(1).get();
    // The first list to take a bubble keeps it. Bubble a is killed first, so its later drops and
    // kills are ignored; b is dropped first, so its kill is ignored.
    game()->AddBubbleToKillList(a);
    game()->AddBubbleToDropList(a);
    game()->AddBubbleToKillList(a);
    game()->AddBubbleToDropList(b);
    game()->AddBubbleToKillList(b);
    ASSERT_EQ(game()->KillList.size(), 1u);
    ASSERT_EQ(game()->DropList.size(), 1u);
    EXPECT_EQ(game()->KillList[0].get(), a);
    EXPECT_EQ(game()->DropList[0].get(), b);
}

TEST_F(GameScene, FreeingTheDragonDropsTheBoardInPuzzleModeOnly) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    size_t before = board()->getBubbleList()->size();
    game()->session.mode = GlobalData::ENDLESS_MODE;
    // With -1 required the goal is already met, so the mode alone keeps the board in place.
    record()->RequiredResource = -1;
    game()->IncreaseResource();
    EXPECT_EQ(board()->getBubbleList()->size(), before);
    game()->session.mode = GlobalData::PUZZLE_MODE;
    // Counting restarts here: the first increase makes 1 of 2 and changes nothing, the second
    // makes 2 of 2 and moves every bubble from the board to DropList.
    record()->CurrentResource = 0;
    record()->RequiredResource = 2;
    game()->IncreaseResource();
    EXPECT_EQ(board()->getBubbleList()->size(), before);
    EXPECT_TRUE(game()->DropList.empty());
    game()->IncreaseResource();
    EXPECT_TRUE(board()->getBubbleList()->empty());
    EXPECT_EQ(game()->DropList.size(), before);
}

TEST_F(GameScene, HasAnyChanceWhileAShotFliesOrABulletIsLeft) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    EXPECT_TRUE(game()->HasAnyChance());
    // This reference keeps the bubble alive while both slots are empty, so it can be put in flight
    // below.
    Ref<Bubble> loaded = game()->_loadedBubble;
    game()->_loadedBubble.reset();
    game()->_waitingBubble.reset();
    // RemainBubbleShoot is not touched here, so the answer turns on the two slots and the shots in
    // flight.
    EXPECT_FALSE(game()->HasAnyChance());
    game()->_flyingBubbles.push_back(loaded);
    EXPECT_TRUE(game()->HasAnyChance());
}

TEST_F(GameScene, PowerUpsChangeTheBulletsTheGuideAndTheShots) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    game()->PowerUp(0);
    EXPECT_EQ(game()->_loadedBubble->ID, 27);
    EXPECT_EQ(game()->_shootArrow->shownColorId(), 27);
    Ref<Bubble> loaded = game()->_loadedBubble;
    game()->_loadedBubble.reset();
    // With no loaded bullet the power-up falls to the waiting one, and the guide keeps the colour
    // 27 it had.
    game()->PowerUp(1);
    EXPECT_EQ(game()->_waitingBubble->ID, 26);
    EXPECT_EQ(game()->_shootArrow->shownColorId(), 27) << "a waiting bullet does not recolour the guide";
    game()->_loadedBubble = loaded;
    int shots = record()->RemainBubbleShoot;
    game()->PowerUp(3);
    EXPECT_EQ(record()->RemainBubbleShoot, shots + 5);
    EXPECT_FALSE(game()->_arrowUpgraded);
    game()->PowerUp(2);
    EXPECT_TRUE(game()->_arrowUpgraded);
    // An index with no power-up behind it must leave the shot count alone.
    game()->PowerUp(9);
    EXPECT_EQ(record()->RemainBubbleShoot, shots + 5);
}
