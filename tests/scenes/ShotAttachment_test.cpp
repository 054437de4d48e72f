// Where a shot lands: the snap into a cell, the back-track out of a taken cell, shots flying
// through coin bubbles, and shots swallowed by black holes and monsters.
#include <algorithm>

#include "GameSceneTestSupport.h"
#include "data/PlayerPrefs.h"
#include "platform/SkeletonAnimation.h"

class ShotLanding : public GameScene {
  protected:
    // Compares addresses only and does not look inside the bubble, so it can be asked about one
    // that has already left the board.
    static bool Listed(Bubble* b) {
        auto* list = board()->getBubbleList();
        return std::find(list->begin(), list->end(), b) != list->end();
    }
    void Play(const std::vector<std::string>& rows) {
        InstallLevel(9, rows);
        StartLevel(9);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
    }
    // The loaded bullet, placed on the board at a local position and moving.
    Bubble* ShotAt(Vector3 local, Vector2 velocity, int kind = 1) {
        // Launching puts the bullet in flight; it is then moved by hand to the spot under test.
        // The new parent is set before the local position, because that position is measured from
        // the board. The velocity matters even though no frame is run, since it gives the path
        // along which a shot backs out of a taken cell.
        Bubble* shot = Launch(Launcher(), velocity);
        shot->SetBubbleColor(kind, 0, false);
        shot->transform().SetParent(&board()->transform(), true);
        shot->transform().setLocalPosition(local);
        return shot;
    }
};

// One landing to check: the shot's place and velocity on a given board, and the cell it must end
// in. Columns count from 1, and rows go down from 0 to -1.
struct SnapCase {
    const char* name;
    std::vector<std::string> rows;
    Vector3 local;  // in units of R for x; world units for y
    Vector2 velocity;
    int column, row;
};

TEST_F(ShotLanding, AShotSnapsIntoTheCellAPlayerWouldExpect) {
    const std::vector<std::string> open9 = {"10,20,30,40,50,60,10,20", "30"};
    const std::vector<std::string> full9 = {"10,20,30,40,50,60,10,20,30", "30"};
    // Rows lie 0.46315789 - 0.02 = 0.44315789 apart, so half-way is about -0.2216. The tie must go
    // to the upper row.
    const float half = -(0.46315789f - 0.02f) / 2;  // exactly between rows 0 and -1 at this screen
    // The two boards differ in column 9 of the top row. When it is free, a shot at column 10 is
    // brought in to 9; when it is taken, the shot, which was moving up and to the right, backs
    // down to row -1 in the same column.
    const SnapCase cases[] = {
        {"column 10 snaps into column 9", open9, {10, 0, 0}, {0.05f, 0.13f}, 9, 0},
        {"column 10 with 9 taken goes back along its path", full9, {10, -0.1f, 0}, {0.1f, 0.1f}, 9, -1},
        {"above the top snaps into row 0", open9, {9, 0.3f, 0}, {0, 1.f / 7}, 9, 0},
        {"half-way between rows rounds to row 0", open9, {9, half, 0}, {0, 1.f / 7}, 9, 0},
        {"a taken cell backs down the path", open9, {3.1f, 0, 0}, {0, 1.f / 7}, 3, -1},
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        Play(c.rows);
        // The half-way height above is written for this radius. On another screen size that case
        // would no longer be a tie, so the test stops here instead.
        ASSERT_FLOAT_EQ(R(), 0.46315789f);
        Bubble* shot = ShotAt({c.local.x * R(), c.local.y, 0}, c.velocity);
        board()->AddFlyingBubble(shot);
        EXPECT_EQ(shot->_positionX, c.column);
        EXPECT_EQ(shot->_positionY, c.row);
        // Compared exactly: a landed shot has to sit on the cell's own position, not just close to
        // it.
        EXPECT_EQ(shot->transform().localPosition(), board()->CellPosition(c.column, c.row));
        EXPECT_EQ(board()->getBubbleList()->front().get(), shot)
            << "a landed shot goes to the front of the list";
        EXPECT_TRUE(game()->_flyingBubbles.empty());
        EXPECT_FALSE(shot->isMoving);
        EXPECT_EQ(shot->gameObject()->tag, "bubble");
        EXPECT_FALSE(shot->linkedBubbles.empty());
        // The first word of the log line is cut off up to its space, and the rest must name the
        // shot's colour and its cell.
        EXPECT_EQ(EventLog::Lines().back().substr(EventLog::Lines().back().find(' ') + 1),
                  "attach 1 at " + std::to_string(c.column) + " " + std::to_string(c.row));
    }
}

TEST_F(ShotLanding, AStoppedShotInATakenCellTakesTheNearestFreeCellBesideTheCluster) {
    Play({"10,20,30,40,50,60,10,20", "30"});
    // A velocity of zero gives no path to back along, so the nearest free cell has to be searched
    // for. The cells in columns 3 and 4 of the row below are both acceptable.
    Bubble* shot = ShotAt(board()->CellPosition(4, 0), {0, 0});
    board()->AddFlyingBubble(shot);
    EXPECT_EQ(shot->_positionY, -1);
    EXPECT_TRUE(shot->_positionX == 3 || shot->_positionX == 4) << shot->_positionX;
    // The shot itself is the one match; a second would mean that it was put into a taken cell.
    EXPECT_EQ(std::count_if(board()->getBubbleList()->begin(), board()->getBubbleList()->end(),
                            [shot](const Ref<Bubble>& b) {
                                return b && b->_positionX == shot->_positionX &&
                                       b->_positionY == shot->_positionY;
                            }),
              1);
}

TEST_F(ShotLanding, ACoinBubbleFlownThroughPopsAtOnceAndPaysItsCoin) {
    Play({"10,20,30,40,50,60,10,20,30", "170,170,170,170,200"});
    Bubble* coin = board()->GetBubbleAtGrid(5, -1, false);
    ASSERT_NE(coin, nullptr);
    ASSERT_EQ(coin->ID, 20);
    // The shot starts 2.5 units straight below the coin bubble and flies straight up, so the coin
    // is the first thing in its way.
    Vector3 below = coin->transform().position() + Vector3{0, -2.5f, 0};
    below.z = 0;
    Bubble* shot = Launch(below, {0, 1.f / 7});
    ASSERT_TRUE(RunUntil([coin] { return !Listed(coin); }, 60));
    EXPECT_TRUE(coin->markedToKill) << "popped in the frame the shot reached it";
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt("Coin"), 0) << "its coin flies to the counter first";
    EXPECT_EQ(game()->_flyingBubbles.size(), 1u) << "the shot flies on";
    ASSERT_TRUE(RunUntil([] { return game()->_flyingBubbles.empty(); }, 60));
    EXPECT_EQ(shot->_positionX, 5);
    // Had the coin still held its cell, the shot would have had to stop lower down, outside row
    // -1.
    EXPECT_EQ(shot->_positionY, -1) << "the coin's cell is free again";
    EXPECT_TRUE(RunUntil([] { return Utilities::PlayerPrefs::GetInt("Coin") == 1; }, 60)) << "paid on landing";
}

TEST_F(ShotLanding, BlackHolesAndMonstersSwallowAShotWithNoColourAround) {
    struct Case {
        const char* name;
        std::string row0;
        int kind;  // the shot's
        bool swallowed;
        int shotsLost;
    };
    // In each row the sixth bubble is the special one and the seventh decides whether there is a
    // colour beside it. The first two cases differ only in that seventh bubble, and the third and
    // fourth only in the kind of shot.
    const Case cases[] = {
        {"black hole and locker only", "130,130,130,130,130,180,140,130,130", 1, true, 0},
        {"black hole beside a colour", "130,130,130,130,130,180,10,130,130", 1, false, 0},
        {"monster 15", "130,130,130,130,130,150,140,130,130", 1, true, 1},
        {"a bomb beside monster 15", "130,130,130,130,130,150,140,130,130", 26, false, 0},
        {"monster 16 costs a shot and keeps it", "130,130,130,130,130,160,140,130,130", 2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        Play({c.row0});
        int shotsBefore = record()->RemainBubbleShoot;
        // The shot is placed in the cell at column 6 just below the top row, where it touches both
        // the special bubble and the one beside it.
        Bubble* shot = ShotAt(board()->CellPosition(6, -1), {0, 1.f / 7}, c.kind);
        board()->AddFlyingBubble(shot);
        EXPECT_EQ(Listed(shot), !c.swallowed);
        EXPECT_EQ(record()->RemainBubbleShoot, shotsBefore - c.shotsLost);
        // A swallowed shot must not be remembered as the last one landed, as it is no longer on
        // the board.
        EXPECT_EQ(board()->_lastFlyingBubble.get(), c.swallowed ? nullptr : shot);
        EXPECT_TRUE(board()->needUpdateBoard);
        if (c.swallowed) {
            // The swallower must not keep a link to a shot that has left the board.
            Bubble* swallower = board()->GetBubbleAtGrid(6, 0, false);
            for (const Ref<Bubble>& n : swallower->linkedBubbles) EXPECT_NE(n.get(), shot) << "unlinked";
            if (swallower->ID == 15) {
                // The animated figure sits two levels down, as the first child of the bubble's
                // first child.
                Transform* figure = swallower->transform().GetChild(0)->GetChild(0);
                auto* monster = figure->gameObject()->GetComponent<SkeletonAnimation>();
                ASSERT_NE(monster, nullptr);
                EXPECT_EQ(monster->GetCurrentAnimationName(0), "state2") << "the monster opens its mouth";
            }
        }
    }
}

TEST_F(ShotLanding, ALandingSetsOffItsSpecialNeighbours) {
    // Tells whether a bubble is waiting in the board's list for the next processing step. No frame
    // is run after the landing, so the list still holds what the landing put there.
    auto queued = [](Bubble* b) {
        auto& queue = board()->_nextProcessList;
        return std::find(queue.begin(), queue.end(), b) != queue.end();
    };
    {
        SCOPED_TRACE("a dragon bubble is freed");
        Play({"130,130,130,130,130,210,140,130,130"});
        Bubble* shot = ShotAt(board()->CellPosition(6, -1), {0, 1.f / 7}, 1);
        board()->AddFlyingBubble(shot);
        EXPECT_TRUE(queued(board()->GetBubbleAtGrid(6, 0, false)));
        EXPECT_EQ(board()->_lastFlyingBubble.get(), shot);
    }
    {
        SCOPED_TRACE("a thunder bubble clears its row");
        World::Get().Reset();
        Play({"130,130,130,130,130,23,140,130,130"});
        Bubble* shot = ShotAt(board()->CellPosition(6, -1), {0, 1.f / 7}, 1);
        // All nine bubbles of the row must be queued, whatever their kind, while the shot, which
        // lies in the row below, must not be.
        board()->AddFlyingBubble(shot);
        for (int column = 1; column <= 9; ++column)
            EXPECT_TRUE(queued(board()->GetBubbleAtGrid(column, 0, false)));
        EXPECT_FALSE(queued(shot));
    }
    {
        SCOPED_TRACE("a spreading bubble repaints and the colour shot is not matched");
        World::Get().Reset();
        Play({"130,130,130,130,130,80,140,130,130"});
        Bubble* shot = ShotAt(board()->CellPosition(6, -1), {0, 1.f / 7}, 1);
        // The shot arrives with colour 1 and ends with 2, like the bubble it touched. With no last
        // shot remembered, there is nothing for the board to match.
        board()->AddFlyingBubble(shot);
        EXPECT_EQ(board()->GetBubbleAtGrid(6, 0, false)->ID, 2);
        EXPECT_EQ(shot->ID, 2);
        EXPECT_EQ(board()->_lastFlyingBubble.get(), nullptr);
    }
}
