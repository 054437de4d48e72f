// Which directions the player can aim: the touch area's shape keeps every shot at least about
// 10 degrees above the horizontal, so no shot bounces from wall to wall for seconds.
#include <cmath>

#include "GameSceneTestSupport.h"
#include "platform/Physics2D.h"

TEST_F(GameScene, EveryPointOfTheTouchAreaAimsAtLeastTenDegreesAboveTheHorizontal) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    const Collider2D* area = game()->touchableArea.get();
    int inside = 0;
    float flattest = 90;
    for (float y = -4; y <= 4; y += 0.02f)
        for (float x = -2.4f; x <= 2.4f; x += 0.05f) {
            if (Physics2D::OverlapPoint({x, y}) != area) continue;
            ++inside;
            float degrees = game()->AimAngleTo({x, y, 0});
            flattest = std::min({flattest, degrees, 180 - degrees});
        }
    EXPECT_GT(inside, 10000) << "the area still covers the field";
    EXPECT_GE(flattest, 9.9f);
    EXPECT_LT(flattest, 11.f) << "and reaches down to that angle";
}

TEST_F(GameScene, AReleaseAtTheLaunchersHeightCallsTheShotOffAndAFlatAimStillShoots) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    const Vector3 side = Launcher() + Vector3{-2.0f, 0.3f, 0};  // 8.5 degrees
    Press(Launcher() + Vector3{-1.5f, 1, 0});
    ASSERT_TRUE(game()->_usingArrow);
    Drag(side);
    EXPECT_FALSE(game()->_displayingArrow) << "too flat: outside the touch area";
    Release(side);
    EXPECT_TRUE(game()->_flyingBubbles.empty());

    // The flattest aim the area allows reaches the cluster or the top quickly.
    const Vector3 flat = Launcher() + Vector3{2.1f, 2.1f * std::tan(11.5f * 3.1415927f / 180), 0};
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Press(flat);
    Release(flat);
    ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
    int frames = 0;
    while (!game()->_flyingBubbles.empty() && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_LT(frames, 150) << "under 2.5 s in the air";
}
