// What the player sees of the aim guide in a running game: its dots, bounce line included,
// are drawn while aiming and gone once the bubble is thrown.
#include <string>

#include "GameSceneTestSupport.h"
#include "gameplay/ArrowController.h"
#include "platform/RenderList.h"

namespace {
int DrawnDots() {
    RenderList list;
    list.Build();
    int dots = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].sprite.rfind("aim_dot", 0) == 0) ++dots;
    return dots;
}
}  // namespace

TEST_F(GameScene, NoGuideDotIsDrawnAfterABankShotIsThrown) {
    StartLevel(10);  // long bounce line
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Vector3 towardsWall = Launcher() + Vector3{-2.f, 1.2f, 0};
    Press(towardsWall);
    Frame();
    ASSERT_EQ(game()->_shootArrow->wallReached(), -1) << "the aim reaches the left wall";
    ASSERT_TRUE(game()->_shootArrow->extender->activeInHierarchy());
    EXPECT_GT(DrawnDots(), 3) << "main line and bounce line while aiming";
    Release(towardsWall);
    ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
    for (int f = 0; f < 60; ++f) {
        EXPECT_EQ(DrawnDots(), 0) << "frame " << f << " after the throw";
        Frame();
    }
}
