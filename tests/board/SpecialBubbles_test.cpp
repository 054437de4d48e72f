#include <gtest/gtest.h>

#include "ScenarioBoard.h"

namespace {

using SpecialBubbles = ScenarioTest;

TEST_F(SpecialBubbles, ThunderFiredByALandingSweepsItsRowFromTheLeft) {
    Start(
        {"20,20,20,20,20,20,20,20,20", "30,30,30,30,30,30,30,30,30", "40,40,40,13,40,40,40,40,40", "170,50"});
    Shoot(4, -3, 6);  // beside the thunder bubble in column 4 of row -2
    Settle();
    std::vector<HandOver> row;
    for (const HandOver& h : popped)
        if (h.y == -2) row.push_back(h);
    ASSERT_EQ(row.size(), 9u);
    for (const HandOver& h : row) EXPECT_EQ(h.delay, h.x / 2) << "column " << h.x;  // 1: 0 s ... 8, 9: 0.2 s
    EXPECT_EQ(popped.size(), 9u);
    // What hung only from that row falls in the same step, the shot among it.
    EXPECT_EQ(CellsOf(dropped), (Cells{{2, -3}, {4, -3}}));
}

TEST_F(SpecialBubbles, FreedDragonsAreCountedAndOnlyTheFirstKindGlidesDown) {
    Start({"210,230"});
    Bubble* gliding = At(1, 0);
    Bubble* staying = At(2, 0);
    const float stayY = staying->transform().position().y;
    Shoot(1, -1, 1);
    Settle();
    EXPECT_EQ(CellsOf(popped), (Cells{{1, 0}, {2, 0}}));
    EXPECT_EQ(CellsOf(dropped), (Cells{{1, -1}}));  // the shot hung from them alone
    EXPECT_EQ(game->CurrentResource, 2);
    RunSeconds(1.05);
    EXPECT_NEAR(gliding->transform().position().y, -2.0f, 1e-4f);
    EXPECT_NEAR(staying->transform().position().y, stayY, 1e-4f);
}

TEST_F(SpecialBubbles, SpreadingRepaintsTwoLinksAroundAndTheShotIsNotMatched) {
    Start({"80,10,30,40", "170,50"});
    Shoot(1, -1, 1);
    Settle();
    EXPECT_TRUE(popped.empty());
    EXPECT_TRUE(dropped.empty());
    const std::pair<int, int> repainted[] = {{1, 0}, {2, 0}, {3, 0}, {1, -1}, {2, -1}};
    for (auto [x, y] : repainted) {
        ASSERT_TRUE(At(x, y));
        EXPECT_EQ(At(x, y)->ID, 2) << x << "," << y;
        EXPECT_EQ(NameOf(At(x, y)->ShowingPart), "ColourBubble2") << x << "," << y;
    }
    EXPECT_EQ(At(1, 0)->special, 0);
    EXPECT_EQ(At(4, 0)->ID, 4);  // three links away
}

TEST_F(SpecialBubbles, SpreadingRepaintsIceWithItsLevelLayers) {
    Start({"90,12"});
    Bubble* iced = At(2, 0);
    iced->Defrost(13);  // a locker's pop beside it took one layer, without a colour
    ASSERT_EQ(iced->FrostedState, 1);
    Shoot(1, -1, 5);
    Settle();
    EXPECT_EQ(iced->ID, 3);
    EXPECT_EQ(iced->FrostedState, 2);
    EXPECT_EQ(NameOf(iced->AccessoryPart), "IceTwoLayers");
    EXPECT_EQ(At(1, 0)->ID, 3);
}

TEST_F(SpecialBubbles, SpreadingShowsTheIceLeftOnABubbleColouredByAThaw) {
    Start({"100,22,10"});
    Bubble* iced = At(2, 0);
    iced->Defrost(1);  // a red pop beside it: red now, one layer left, no longer a level special
    ASSERT_EQ(iced->special, 0);
    ASSERT_EQ(iced->FrostedState, 1);
    Shoot(1, -1, 6);
    Settle();
    EXPECT_EQ(iced->ID, 4);
    EXPECT_EQ(iced->FrostedState, 1);
    EXPECT_EQ(iced->special, 0);
    EXPECT_EQ(NameOf(iced->AccessoryPart), "IceOneLayer");
}

}  // namespace
