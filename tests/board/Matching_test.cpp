/*
 * Plays shots on small written boards and checks which bubbles pop, which fall, and what happens
 * to combo, dragons and outcome. Start() lays out rows from row 0 downwards, with columns from 1
 * and cells written as kind * 10 + special; 170 leaves a gap. Shoot() attaches a shot at a cell,
 * Fire() with FlyAll() lets one travel there, and Frame() or Settle() runs the processing that
 * fills popped and dropped. The table of shots is also given to the bot's simulator, whose
 * prediction must agree with the board.
 */
#include <gtest/gtest.h>

#include <set>

#include "ScenarioBoard.h"
#include "gameplay/ShotSimulator.h"
#include "platform/Random.h"

namespace {

using Matching = ScenarioTest;

// One shot and what it must cause. The shot lands at cell (x, y) with kind id; freed is the number
// of dragons counted, whether they popped or fell.
struct ShotCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y, id;
    int comboBefore, comboAfter;
    std::vector<ScenarioTest::HandOver> popped;  // cell, kind and pop delay
    ScenarioTest::Cells dropped;
    int freed = 0;
};

// Orders by cell, so the comparison does not depend on the order of handing over. Kind and delay
// can stay out of the key because a cell appears once in a list.
std::vector<ScenarioTest::HandOver> SortedHandOvers(std::vector<ScenarioTest::HandOver> v) {
    std::sort(v.begin(), v.end(),
              [](const auto& a, const auto& b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); });
    return v;
}

TEST_F(Matching, ShotsPopAndDropWhatTheRulesSay) {
    // Delays usually grow with the distance from the shot, but a thunder row is swept by column /
    // 2 in whole numbers: column 1 gets 0, columns 2 and 3 get 1, column 9 gets 4. A popping shot
    // raises the combo by one, except that the wild bubble 27 leaves it as it was; a shot that
    // pops nothing resets it to 0.
    const ShotCase cases[] = {
        {"a pair pops nothing and ends the combo", {"10,20"}, 1, -1, 1, 2, 0, {}, {}},
        {"a line of three pops as a wave from the shot",
         {"10,10,170,20"},
         3,
         0,
         1,
         2,
         3,
         {{1, 0, 1, 2}, {2, 0, 1, 1}, {3, 0, 1, 0}},
         {}},
        {"ice stops the group",
         {"10,11,10,10"},
         5,
         0,
         1,
         0,
         1,
         {{3, 0, 1, 2}, {4, 0, 1, 1}, {5, 0, 1, 0}},
         {}},
        {"a thunder bubble in the group takes its row, sweeping from the left",
         {"20,20,20,20,20,20,20,20,20", "10,10,13,40,40,40,40,40,40", "170,170,170,170,50"},
         1,
         -2,
         1,
         0,
         1,
         {{1, -2, 1, 0},
          {1, -1, 1, 0},
          {2, -1, 1, 1},
          {3, -1, 1, 1},
          {4, -1, 4, 2},
          {5, -1, 4, 2},
          {6, -1, 4, 3},
          {7, -1, 4, 3},
          {8, -1, 4, 4},
          {9, -1, 4, 4}},
         {{5, -2}}},
        {"a bomb takes everything within two links but locker 14, and frees the dragon",
         {"20,140,210,11,30,30", "150"},
         2,
         -1,
         26,
         1,
         2,
         {{1, -1, 15, 1}, {1, 0, 2, 2}, {2, -1, 26, 0}, {3, 0, 21, 2}, {4, 0, 1, 3}},
         {},
         1},
        {"a wild bubble joins both pairs next to it, not the single",
         {"20,60,50,40,20,60", "30,30,170,30,30"},
         3,
         -1,
         27,
         2,
         2,
         {{1, -1, 3, 1}, {2, -1, 3, 0}, {3, -1, 27, 1}, {4, -1, 3, 0}, {5, -1, 3, 1}},
         {}},
        {"a wild bubble with no pair pops alone", {"10,20"}, 1, -1, 27, 4, 4, {{1, -1, 27, 1}}, {}},
        {"the first drop check of a level also drops what the level left hanging from nothing",
         {"10,10,170,170,170,170,170,170,20", "170", "170,170,170,170,170,40"},
         3,
         0,
         1,
         0,
         1,
         {{1, 0, 1, 2}, {2, 0, 1, 1}, {3, 0, 1, 0}},
         {{6, -2}}},
        {"after a pop, what a locker holds stays and what nothing holds falls, dragon counted",
         {"10,10,170,130,20", "40,170,50", "230"},
         3,
         0,
         1,
         0,
         1,
         {{1, 0, 1, 2}, {2, 0, 1, 1}, {3, 0, 1, 0}},
         {{1, -2}, {1, -1}},
         1},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Start(c.rows);
        game->ComboCount = c.comboBefore;
        // Counts the shot as well. In the ice case 4 + 1 = 5 bubbles, less 3 popped, leave 2.
        const size_t before = board->_bubbleList.size() + 1;
        // The bot's simulator runs the same rules over its copy of the board.
        const ShotSimulator sim = ShotSimulator::FromBoard(*board);
        ShotSimulator::Landing landing;
        landing.kind = ShotSimulator::Landing::Kind::Attached;
        landing.column = c.x;
        landing.row = c.y;
        landing.contact = board->transform().TransformPoint(board->CellPosition(c.x, c.y));
        ShotSimulator left;
        const ShotSimulator::Outcome predicted = sim.Resolve(landing, c.id, &left);
        Shoot(c.x, c.y, c.id);
        Settle();

        EXPECT_EQ(predicted.popped, int(c.popped.size()));
        EXPECT_EQ(predicted.dropped, int(c.dropped.size()));
        // A win is predicted when a dragon is freed or the board is emptied.
        EXPECT_EQ(predicted.won, c.freed > 0 || board->_bubbleList.empty());
        EXPECT_EQ(left.BubblesLeft(), board->_bubbleList.size());

        EXPECT_EQ(SortedHandOvers(popped), SortedHandOvers(c.popped));
        EXPECT_EQ(CellsOf(dropped), Sorted(c.dropped));
        EXPECT_EQ(game->ComboCount, c.comboAfter);
        EXPECT_EQ(game->CurrentResource, c.freed);
        EXPECT_EQ(board->_bubbleList.size(), before - c.popped.size() - c.dropped.size());
        EXPECT_TRUE(board->_nextProcessList.empty());
        EXPECT_FALSE(board->_lastFlyingBubble);
    }
}

// The thawed bubble does not join the pop that thawed it: it stays beside the red at (1, 0) as a
// pair.
TEST_F(Matching, ThePopThawsTheIceThatStoppedTheGroup) {
    Start({"10,11,10,10"});
    Shoot(5, 0, 1);
    Settle();
    Bubble* thawed = At(2, 0);
    ASSERT_TRUE(thawed);
    EXPECT_EQ(thawed->FrostedState, 0);
    EXPECT_EQ(thawed->ID, 1);  // takes the colour of the bubble whose pop thawed it
    EXPECT_EQ(BoardCells(), (Cells{{1, 0}, {2, 0}}));
}

TEST_F(Matching, LineOfThreePopsAtTheShotThenEveryTwentiethOfASecond) {
    Start({"10,10,170,20"});
    Shoot(3, 0, 1);
    // Looked up before the processing step, because popped bubbles leave the board and At() could
    // no longer find them.
    Bubble* cells[] = {At(3, 0), At(2, 0), At(1, 0)};
    GameObject* looks[] = {cells[0]->ShowingPart.get(), cells[1]->ShowingPart.get(),
                           cells[2]->ShowingPart.get()};
    Frame();  // the processing step hands the group over and their pops begin
    ASSERT_EQ(popped.size(), 3u);
    const double start = Time::time;
    double shown[3] = {-1, -1, -1};
    for (int frame = 0; frame < 30; ++frame) {
        // Keeps the first moment a look is seen switched off. One that never goes keeps its -1 and
        // fails the lower bound below.
        for (int i = 0; i < 3; ++i)
            if (shown[i] < 0 && !looks[i]->activeSelf()) shown[i] = Time::time - start;
        Frame();
    }
    const double step = 1.0 / 60 + 1e-6;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(shown[i], 0.05 * i - 1e-6) << i;
        EXPECT_LT(shown[i], 0.05 * i + step) << i;
    }
}

TEST_F(Matching, ThrownShotsFlyBounceLandAndMatch) {
    Start({"10,10,170,20,170,170,170,170,30"});
    // Straight up under column 3, between the reds and the green, into the gap of row 0.
    float column3 = board->transform().TransformPoint(board->CellPosition(3, 0)).x;
    Bubble* straight = Fire({column3, -3, -0.5f}, {0, 0.15f}, 1);
    FlyAll();
    EXPECT_EQ(straight->_positionX, 3);
    EXPECT_EQ(straight->_positionY, 0);
    Settle();
    EXPECT_EQ(CellsOf(popped), (Cells{{1, 0}, {2, 0}, {3, 0}}));

    // Off the left wall and up, into the cluster from the left.
    Bubble* banked = Fire({0, -3, -0.5f}, {-0.06f, 0.1f}, 5);
    FlyAll();
    EXPECT_GT(banked->velocity.x, 0);  // bounced once
    // The exact cell is left open here. What must hold is that the shot ends in a real column and
    // hangs from row 0 or from a neighbour.
    EXPECT_GE(banked->_positionX, 1);
    EXPECT_TRUE(banked->_positionY == 0 || !banked->linkedBubbles.empty());
    EXPECT_FALSE(banked->MovingEffect);
    EXPECT_EQ(banked->transform().parent(), &board->transform());
    EXPECT_EQ(board->_bubbleList.front(), banked);
    Settle();
}

// A single frame suffices because the outcome is decided when the bubbles are handed over, not
// when their pops finish a second later.
TEST_F(Matching, LastPopWinsInTheSameFrame) {
    Start({"10,10"});
    Shoot(3, 0, 1);
    Frame();
    EXPECT_EQ(popped.size(), 3u);
    EXPECT_TRUE(board->_bubbleList.empty());
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Won);
    EXPECT_TRUE(controller->gameEnded);
}

TEST_F(Matching, NoBulletLeftWithBubblesOnTheBoardLoses) {
    Start({"10,20"});
    GiveBullet(false);
    Shoot(3, 0, 1);
    Frame();
    EXPECT_TRUE(popped.empty());
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Lost);
}

TEST_F(Matching, BulletColoursComeFromPlainColourBubbles) {
    Start({"11,21,32,43,63"});
    for (int i = 0; i < 20; ++i) EXPECT_EQ(board->GetRandomColor(), 1);  // only frozen or thunder colours

    Fresh();
    // The plain bubbles are three 3s, a 5 and a 6, five in all; the frozen 21 and the thunder 13
    // must not add their colours 2 and 1.
    Start({"30,30,30,50,21,60", "170,170,170,170,170,13"});
    std::set<int> seen;
    Random::InitState(7);
    for (int i = 0; i < 200; ++i) seen.insert(board->GetRandomColor());
    EXPECT_EQ(seen, (std::set<int>{3, 5, 6}));
    EXPECT_EQ(board->getNormalList().size(), 5u);
}

TEST_F(Matching, FrozenBubbleInTheThunderRowLeavesTheBoardAndHoldsNothing) {
    // The frozen bubble of row 0 (two layers: the pops beside it thaw only one) pops with the
    // row; what only it held must fall.
    Start({"12,170,13,10", "50,40"});
    Bubble* frozen = At(1, 0);
    Shoot(2, 0, 1);
    Settle();
    EXPECT_EQ(CellsOf(popped), (Cells{{1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_EQ(CellsOf(dropped), (Cells{{1, -1}, {2, -1}}));
    EXPECT_TRUE(std::none_of(board->_bubbleList.begin(), board->_bubbleList.end(),
                             [frozen](const Ref<Bubble>& b) { return b.get() == frozen; }));
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Won);
    // Long enough for the pops and for the two seconds of a drop, after which no bubble may still
    // be held.
    RunSeconds(2.5);
    EXPECT_TRUE(invariants.AllReleased());
}

// Special 4 is a thunder bubble under one layer of frost. A landing beside it does nothing while
// it is frozen, a pop beside it removes the frost, and a bomb sets it off without a thaw.
TEST_F(Matching, FrozenThunderWaitsForItsThawButABombFiresItAtOnce) {
    Start({"14,10,10,170,20", "170,170,170,170,60"});
    Shoot(1, -1, 6);  // lands beside the frozen thunder bubble
    Settle();
    EXPECT_TRUE(popped.empty());
    ASSERT_TRUE(At(1, 0));
    EXPECT_EQ(At(1, 0)->FrostedState, 1);

    Shoot(4, 0, 1);  // pops the reds beside it, which thaws it
    Settle();
    EXPECT_EQ(CellsOf(popped), (Cells{{2, 0}, {3, 0}, {4, 0}}));
    Bubble* thunder = At(1, 0);
    ASSERT_TRUE(thunder);
    EXPECT_EQ(thunder->FrostedState, 0);
    EXPECT_EQ(thunder->ID, 1);  // a thaw never recolours a thunder bubble
    popped.clear();

    // The shot is a 6 and the thunder bubble a 1, so contact alone fires it, without a colour
    // match. The gaps at columns 3 and 4 come from the previous pop.
    Shoot(2, 0, 6);  // lands beside the thawed thunder bubble: the row goes
    Settle();
    EXPECT_EQ(CellsOf(popped), (Cells{{1, 0}, {2, 0}, {5, 0}}));

    Fresh();
    Start({"14,20,30,40,50,60", "170,170,170,170,170,10"});
    Shoot(2, -1, 26);
    Settle();
    // Row 0 swept by the thunder at once, the blast beside it; the red below hung from row 0.
    EXPECT_EQ(CellsOf(popped), (Cells{{1, 0}, {2, -1}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}));
    EXPECT_EQ(CellsOf(dropped), (Cells{{6, -1}}));
}

// Landing beside the dragon frees it whatever the shot's colour. That meets the required count of
// 1, so the other six bubbles fall, the shot among them, though row 0 would still hold them.
TEST_F(Matching, FreeingTheRequiredDragonDropsEverythingAndWins) {
    Start({"210,10,20,30", "170,40,50"});
    game->RequiredResource = 1;
    Shoot(1, -1, 6);
    Frame();
    EXPECT_EQ(CellsOf(popped), (Cells{{1, 0}}));
    EXPECT_EQ(CellsOf(dropped), (Cells{{1, -1}, {2, -1}, {2, 0}, {3, -1}, {3, 0}, {4, 0}}));
    EXPECT_EQ(game->CurrentResource, 1);
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Won);
}

// The blast reaches two dragons while one is required. Dropping the board for the first must not
// lose the second, so the count ends at 2.
TEST_F(Matching, EveryDragonOfABlastCountsWhenTheFirstDropsTheBoard) {
    Start({"210,240,10,20", "170,170,30"});
    game->RequiredResource = 1;
    Shoot(1, -1, 26);
    Settle();
    EXPECT_EQ(game->CurrentResource, 2);
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Won);
    EXPECT_EQ(popped.size() + dropped.size(), 6u);  // each bubble handed over once
}

// kill() marks the bubble as popping, so it leaves the board's list but is not handed over a
// second time: four bubbles, three drops.
TEST_F(Matching, DropEveryThingPassesOverBubblesAlreadyOnTheirWay) {
    Start({"10,20,30", "40"});
    Bubble* popping = At(2, 0);
    controller->StartSequence(popping->kill());
    board->DropEveryThing();
    EXPECT_TRUE(board->_bubbleList.empty());
    EXPECT_EQ(controller->DropList.size(), 3u);
    EXPECT_TRUE(std::none_of(controller->DropList.begin(), controller->DropList.end(),
                             [popping](const Ref<Bubble>& b) { return b.get() == popping; }));
}

TEST_F(Matching, TraversalAdmitsByConditionAndCountsDelaysFromItsRoot) {
    Start({"10,10,10,20", "10,11"});
    Bubble* root = At(1, 0);
    // Pop delays are counted in links from rootDelay, so it must be set before the traversal: (3,
    // 0) is two links away and gets 2.
    root->rootDelay = root;
    // The start bubble is put in by hand, since the traversal collects neighbours; the one-link
    // search below does not return its own start.
    std::vector<Ref<Bubble>> found{root};
    board->GetConnectedBubble(root, found, -1, 0, 0);
    // The frozen red of row -1 stays out; (1,-1) is reached through (1,0) and (2,0).
    Cells cells;
    for (const auto& b : found) cells.push_back({b->_positionX, b->_positionY});
    EXPECT_EQ(Sorted(cells), (Cells{{1, -1}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(At(3, 0)->dieDelayCount, 2);
    EXPECT_EQ(At(1, -1)->dieDelayCount, 1);

    std::vector<Ref<Bubble>> near;
    // The third argument limits the links followed, with -1 for no limit and 0 finding nothing.
    // The fourth is the condition: 0 admits unfrozen bubbles of the same colour, 1 admits other
    // kinds and frozen ones too.
    board->GetConnectedBubble(At(3, 0), near, 1, 1, 0);
    EXPECT_EQ(near.size(), 3u);  // (2,0), (4,0) and the frozen (2,-1): any kind, one link
    std::vector<Ref<Bubble>> none;
    board->GetConnectedBubble(root, none, -1, 2, 0);
    board->GetConnectedBubble(root, none, 0, 1, 0);
    EXPECT_TRUE(none.empty());
}

}  // namespace
