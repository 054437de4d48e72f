// A window resized during a game: the walls, the bubble size and the board follow the new shape
// exactly as a game started at that shape lays them out, and nothing is cut off at the sides.
#include <map>
#include <string>
#include <utility>

#include "GameSceneTestSupport.h"

namespace {
using Cells = std::map<std::pair<int, int>, Vector3>;
}  // namespace

TEST_F(GameScene, AResizeMidGameLaysThePlayFieldOutAsAStartAtThatSizeWould) {
    // 400 x 900 is fitted to a 400 x 866 viewport (the tallest shape the game fills).
    const int kWidth = 400, kHeight = 866;
    auto settled = [] { return ReadyToShoot() && !board()->needUpdateMoving; };
    auto cells = [] {
        Cells out;
        for (const Ref<Bubble>& b : *board()->getBubbleList())
            if (b) out[{b->_positionX, b->_positionY}] = b->transform().position();
        return out;
    };
    for (int level : {1, 71}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Started at the new size: the reference.
        World::Get().Reset();
        Screen::width = kWidth;
        Screen::height = kHeight;
        StartLevel(level);
        ASSERT_TRUE(RunUntil(settled));
        const float left = game()->playField.LeftWall, right = game()->playField.RightWall;
        const float radius = game()->playField.BUBBLE_RADIUS;
        const Cells expected = cells();

        // Started phone-shaped, then resized mid-game.
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        StartLevel(level);
        ASSERT_TRUE(RunUntil(settled));
        ASSERT_NE(game()->playField.LeftWall, left);
        Screen::width = kWidth;
        Screen::height = kHeight;
        Frame();
        EXPECT_FLOAT_EQ(game()->playField.LeftWall, left);
        EXPECT_FLOAT_EQ(game()->playField.RightWall, right);
        EXPECT_FLOAT_EQ(game()->playField.BUBBLE_RADIUS, radius);
        ASSERT_TRUE(board());
        EXPECT_FLOAT_EQ(board()->playField.LeftWall, left) << "the board is handed the new field";
        EXPECT_FLOAT_EQ(board()->playField.BUBBLE_RADIUS, radius);
        EXPECT_FLOAT_EQ(game()->_loadedBubble->transform().localScale().x, game()->playField.BUBBLE_SCALE);
        ASSERT_TRUE(RunUntil(settled));

        const float halfView = 4.f * float(kWidth) / float(kHeight);
        const Cells seen = cells();
        ASSERT_EQ(seen.size(), expected.size());
        for (const auto& [cell, at] : seen) {
            SCOPED_TRACE("cell " + std::to_string(cell.first) + "," + std::to_string(cell.second));
            ASSERT_TRUE(expected.count(cell));
            EXPECT_NEAR(at.x, expected.at(cell).x, 1e-4);
            EXPECT_NEAR(at.y, expected.at(cell).y, 1e-4);
            EXPECT_GE(at.x - radius / 2, -halfView) << "cut at the left";
            EXPECT_LE(at.x + radius / 2, halfView) << "cut at the right";
        }
    }
}
