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

TEST_F(SpecialBubbles, LandingBesideMonstersAndBlackHoles) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int shotKind;
        bool swallowed;
        int shotsLost;
    };
    const Case cases[] = {
        {"monster 15 with no colour around swallows the shot", {"150,130"}, 1, true, 1},
        // A bubble out of the blast's reach keeps the board from being won (a win spends the shots).
        {"monster 15 never swallows a bomb; the blast pops it, which costs a shot",
         {"150,130,170,170,170,170,170,170,20"},
         26,
         false,
         1},
        {"monster 16 costs a shot and the shot stays", {"160"}, 1, false, 1},
        {"a black hole beside a locker swallows the shot", {"180,130"}, 1, true, 0},
        {"a black hole beside a colour bubble does not", {"180,20"}, 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Start(c.rows);
        const int shots = game->RemainBubbleShoot;
        Bubble* shot = Shoot(1, -1, c.shotKind);
        Ref<GameObject> object = shot->gameObject();
        Settle();
        bool listed = std::any_of(board->_bubbleList.begin(), board->_bubbleList.end(),
                                  [shot](const Ref<Bubble>& b) { return b.get() == shot; });
        EXPECT_EQ(listed, !c.swallowed && c.shotKind != BubbleKinds::BOMB_BUBBLE);
        RunSeconds(1.0);  // a popped monster takes its shot when its pop ends
        EXPECT_EQ(game->RemainBubbleShoot, shots - c.shotsLost);
        if (c.swallowed) {
            // The invariants already hold every frame: nothing on the board still links to it.
            RunSeconds(3.0);
            EXPECT_FALSE(object);  // gone for good, not back in the pool
        }
    }
}

TEST_F(SpecialBubbles, ShotFliesThroughACoinBubbleWhichPopsAtOnce) {
    Start({"10,10,200,10"});
    Bubble* coin = At(3, 0);
    ASSERT_EQ(coin->ID, BubbleKinds::COIN_BUBBLE);
    coin->dieDelayCount = 6;
    const Ref<Bubble> handle = coin;
    float column3 = board->transform().TransformPoint(board->CellPosition(3, 0)).x;
    Fire({column3, -3, -0.5f}, {0, 0.15f}, 1);
    double poppedAt = -1;
    for (int i = 0; i < 200 && !controller->_flyingBubbles.empty(); ++i) {
        Frame();
        if (poppedAt < 0 && coin->markedToKill) poppedAt = Time::time;
    }
    Settle();
    ASSERT_GE(poppedAt, 0);
    // The shot took the coin's cell and made four reds.
    EXPECT_EQ(CellsOf(popped), (Cells{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_TRUE(board->_bubbleList.empty());
    RunSeconds(1.0 + 1.0 / 60 - (Time::time - poppedAt));
    EXPECT_FALSE(handle);  // released a second after the pass, without its delay
}

TEST_F(SpecialBubbles, AShotThatSettlesOnATransparentOrCoinBubblePopsIt) {
    // The cell of a transparent or coin bubble is free for a shot; the bubble it covers pops, so
    // that no cell holds two bubbles.
    for (int kind : {BubbleKinds::TRANSPARENT_BUBBLE, BubbleKinds::COIN_BUBBLE}) {
        SCOPED_TRACE(kind);
        Fresh();
        Start({"10," + std::to_string(kind * 10) + ",30"});
        Bubble* covered = At(2, 0);
        ASSERT_EQ(covered->ID, kind);
        Bubble* shot = Shoot(2, 0, 2);
        EXPECT_TRUE(covered->markedToKill) << "its pop has begun";
        EXPECT_EQ(At(2, 0), shot);
        EXPECT_EQ(BoardCells(), (Cells{{1, 0}, {2, 0}, {3, 0}}));
        Settle();
        EXPECT_TRUE(popped.empty()) << "a blue shot between a red and a green matches nothing";
    }
}

}  // namespace
