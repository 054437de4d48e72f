// The endless board's own behaviour: generated rows, growth on top, the creeping descent and
// the danger timer, the level won by score, and the colour it gives the launcher.
#include "board/BubbleBoardEndless.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "EndlessBoardSupport.h"
#include "board/Bubble.h"
#include "data/GameManager.h"
#include "gameplay/GameplayController.h"
#include "platform/Camera.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// Drives the board in two ways: Load runs whole world frames, while Step calls the measuring and
// moving code directly, so one call gives one move that a test can check.
class EndlessBoard : public EndlessBoardTest {
  protected:
    void SetUp() override {
        EndlessBoardTest::SetUp();
        // Step runs no world frame, so the frame time is set here by hand.
        Time::deltaTime = kFrame;
    }

    // The starting rows, one per frame, as the board loads before play.
    void Load() {
        board->InitBubbleBoard();
        // Ten frames are enough for the ten rows; the limit of 20 ends the loop if loading never
        // finishes.
        for (int i = 0; i < 20 && !board->isDoneLoading(); ++i) BoardWorld::Frame();
        ASSERT_TRUE(board->isDoneLoading());
    }
    // Moves the board so that its lowest bubble's centre is at world y.
    void PutLowestAt(float y) {
        // The measure must be fresh before the shift is worked out. With the lowest centre at 3
        // and y = -1.2, the board moves by -4.2. The stored measure is then out of date until the
        // next update, which Step does first.
        board->UpdateBoardedBubbles();
        Vector3 at = board->transform().position();
        board->transform().setPosition({at.x, at.y + (y - board->lowestBubblePos), at.z});
    }
    // One frame of the board's motion, as its update runs it during play.
    float Step() {
        // Returns the vertical change, negative for down. Measuring comes before moving, so the
        // move is chosen from where the bubbles are now.
        float before = board->transform().position().y;
        board->UpdateBoardedBubbles();
        board->UpdateMoving();
        return board->transform().position().y - before;
    }
    void RemoveRow(int row) {
        auto& list = board->_bubbleList;
        // The iterator advances only when nothing was erased, because erase already returns the
        // next entry.
        for (auto it = list.begin(); it != list.end();) {
            Bubble* b = it->get();
            if (b && b->_positionY == row) {
                b->DisconnectBubble(false);
                b->Deactive();
                it = list.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Generates many rows, releasing each before the next, and counts the cells by kind and
    // special code.
    std::map<std::pair<int, int>, int> Census(int rows) {
        // Calls the row generator directly, nine cells a row, so 3000 rows give 27000 samples. The
        // list is emptied after each row, which keeps a bubble from being counted twice.
        std::map<std::pair<int, int>, int> seen;
        for (int r = 0; r < rows; ++r) {
            board->CreateBubbleRow();
            for (const Ref<Bubble>& entry : board->_bubbleList) {
                Bubble* b = entry.get();
                ++seen[{b->ID, b->special}];
                b->Deactive();
            }
            board->_bubbleList.clear();
        }
        return seen;
    }
};

TEST_F(EndlessBoard, TenStartingRowsOneAFrameSitRightOfTheWallFromYThreeUpwards) {
    const float R = board->playField.BUBBLE_RADIUS;
    board->InitBubbleBoard();
    // Column 0's left edge is where the puzzle board's is, just left of the left wall.
    const float startX = board->playField.LeftWall - 0.05f;
    EXPECT_FLOAT_EQ(board->transform().position().x, startX + R / 2);
    EXPECT_FLOAT_EQ(board->transform().position().y, 3.0f);
    EXPECT_TRUE(board->getMapData()->isStartWithLeft);
    EXPECT_EQ(board->getMapData()->MapSizeY, 0);
    // Done is checked before each frame, so it must still be false after nine rows (81 bubbles)
    // and turn true only with the tenth.
    for (int frame = 1; frame <= 10; ++frame) {
        EXPECT_FALSE(board->isDoneLoading());
        BoardWorld::Frame();
        EXPECT_EQ(board->_bubbleList.size(), size_t(9 * frame));
    }
    EXPECT_TRUE(board->isDoneLoading());
    BoardWorld::Frame();
    EXPECT_EQ(board->_bubbleList.size(), 90u) << "loading stops at ten rows";
    EXPECT_EQ(board->_currentRowCount, 10);
    EXPECT_EQ(board->rules.topRow, 9) << "everything hangs from the row generated last";

    Bubble* origin = board->GetBubbleAtGrid(0, 0, false);
    Bubble* shifted = board->GetBubbleAtGrid(0, 1, false);
    Bubble* top = board->GetBubbleAtGrid(8, 9, false);
    ASSERT_TRUE(origin && shifted && top);
    Vector3 o = origin->transform().position(), s = shifted->transform().position();
    EXPECT_FLOAT_EQ(o.x, startX + R / 2);
    EXPECT_FLOAT_EQ(o.y, 3.0f);
    EXPECT_NEAR(s.x - o.x, R / 2, 1e-5f) << "odd rows are shifted by half a spacing";
    EXPECT_NEAR(s.y - o.y, R, 1e-5f) << "rows go up, exactly a spacing apart";
    EXPECT_NEAR(top->transform().position().y - o.y, 9 * R, 1e-4f);
    // Row 0 is the bottom row. Of the six cells around (0, 0) only (1, 0) and (0, 1) are filled:
    // the others lie in column -1 or row -1.
    EXPECT_EQ(origin->linkedBubbles.size(), 2u) << "a corner links to its right and the cell above";
    Bubble* middle = board->GetBubbleAtGrid(4, 0, false);
    // The four are (3, 0), (5, 0), (3, 1) and (4, 1); nothing lies below row 0.
    EXPECT_EQ(middle->linkedBubbles.size(), 4u) << "row 0 links to its sides and the row above";
}

TEST_F(EndlessBoard, StartingRowsHoldOnlyColoursThunderAndIceRowsInPlayAlsoTheRareKinds) {
    // Taken before didFinishLoading is set, so these rows follow the rules for starting rows.
    std::map<std::pair<int, int>, int> loading = Census(3000);
    int thunder = 0, frozen = 0;
    for (const auto& [cell, count] : loading) {
        auto [id, special] = cell;
        EXPECT_TRUE(id >= 1 && id <= 4) << "kind " << id;
        EXPECT_TRUE(special == 0 || special == 1 || special == 3) << "special " << special;
        if (special == 3) thunder += count;
        if (special == 1) frozen += count;
    }
    // 27000 cells: about 90 thunder bubbles and 54 frozen ones.
    EXPECT_GT(thunder, 50);
    EXPECT_LT(thunder, 135);
    EXPECT_GT(frozen, 25);
    EXPECT_LT(frozen, 90);

    // Setting the flag by hand switches the generator to rows in play without loading a board.
    board->didFinishLoading = true;
    const int cells = 9 * 3000;
    std::map<int, int> kinds;
    for (const auto& [cell, count] : Census(3000)) {
        auto [id, special] = cell;
        kinds[id] += count;
        if (!BubbleKinds::IsColour(id)) {
            EXPECT_EQ(special, 0) << "only colour bubbles carry thunder or ice";
        }
    }
    std::set<int> allowed = {1, 2, 3, 4, 13, 18, 20, 23, 24, 25};
    for (const auto& [id, count] : kinds) EXPECT_TRUE(allowed.count(id)) << "kind " << id;
    // Tried in order: iron 1 %, then black hole 0.5 %, coin 1/75, dragon 1/500 of what is left.
    auto share = [&](int id) { return double(kinds[id]) / cells; };
    // Each chance applies to what the earlier draws left over. For coins that is 0.99 * 0.995 /
    // 75, about 0.0131 or 355 of the 27000 cells; for the three dragons together about 0.0019, or
    // 52 cells.
    EXPECT_NEAR(share(13), 0.01, 0.003);
    EXPECT_NEAR(share(18), 0.99 * 0.005, 0.002);
    EXPECT_NEAR(share(20), 0.99 * 0.995 / 75, 0.003);
    EXPECT_NEAR(share(23) + share(24) + share(25), 0.99 * 0.995 * (74.0 / 75) / 500, 0.0012);
    // The product is zero as soon as one kind is missing, so this one check covers all three.
    EXPECT_GT(kinds[23] * kinds[24] * kinds[25], 0) << "all three dragon kinds";
}

TEST_F(EndlessBoard, ColoursInPlayGrowToFiveAndNoFurther) {
    auto colours = [&] {
        std::set<int> seen;
        for (const auto& [cell, count] : Census(200)) seen.insert(cell.first);
        return seen;
    };
    EXPECT_EQ(colours(), (std::set<int>{1, 2, 3, 4}));
    // One call is enough to go from four colours to five; the other two must change nothing.
    for (int i = 0; i < 3; ++i) board->increaseBubbleType();
    EXPECT_EQ(board->bubbleTypes, 5);
    EXPECT_EQ(colours(), (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(EndlessBoard, TheClusterCreepsFastAboveSlowNearTheLineAndStopsBelowIt) {
    struct Case {
        float lowest;
        float step;  // per frame, negative is down
    };
    // The pairs bracket the thresholds: the speed changes somewhere between 1.2 and 0.5, and the
    // creep stops somewhere between -0.9 and -1.5. Five steps move the board 0.025 at most, so no
    // case drifts into its neighbour's range.
    const Case cases[] = {{2.0f, -0.005f}, {1.2f, -0.005f}, {0.5f, -0.001f}, {-0.9f, -0.001f}, {-1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lowest);
        // Each case gets a fresh board by calling the fixture's set-up and tear-down by hand, so
        // no timer or warning carries over.
        SetUp();
        Load();
        PutLowestAt(c.lowest);
        for (int frame = 0; frame < 5; ++frame) EXPECT_NEAR(Step(), c.step, 1e-5f);
        EXPECT_EQ(board->onWarning, c.step == 0);
        if (c.step == 0) {
            // Every step below the line takes one frame off the 3 s: after five, 3 - 5/60 is about
            // 2.917.
            EXPECT_NEAR(board->dangerTimer, 3.0f - 5 * kFrame, 1e-4f);
        }
        TearDown();
    }
}

TEST_F(EndlessBoard, ThreeSecondsBelowTheLineLoseAndGettingBackAboveResetsTheTimer) {
    Load();
    PutLowestAt(-1.2f);
    // 60 frames are one second, which leaves 2 of the 3 seconds. The board stands still meanwhile,
    // so the lowest bubble stays at -1.2.
    for (int frame = 0; frame < 60; ++frame) Step();
    EXPECT_TRUE(board->onWarning);
    EXPECT_NEAR(board->dangerTimer, 2.0f, 1e-3f);
    // Popping the lowest row lifts the lowest bubble above the line.
    RemoveRow(0);
    // The slow creep is back, which shows the cluster counts as above the line again. The timer
    // returns to the full 3 s instead of going on from 2.
    EXPECT_NEAR(Step(), -0.001f, 1e-5f);
    EXPECT_FALSE(board->onWarning);
    EXPECT_EQ(board->dangerTimer, 3.0f);

    PutLowestAt(-1.5f);
    // 179 frames use 179/60 s and leave 1/60 s, so the next step is the one that loses.
    for (int frame = 0; frame < 179; ++frame) Step();
    EXPECT_FALSE(controller->gameEnded) << "still 1/60 s to go";
    Step();
    EXPECT_TRUE(controller->gameEnded);
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Lost);

    // A level won in the frame the timer runs out stays won.
    SetUp();
    Load();
    PutLowestAt(-1.5f);
    for (int frame = 0; frame < 179; ++frame) Step();
    controller->_loadedBubble = board->_bubbleList.back();
    game->CurrentScore = game->EndlessTargetScore;
    // The win is recorded first, and the step after it uses up the last 1/60 s. The loss must not
    // overwrite the outcome.
    board->UpdateWinLose();
    Step();
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Won);
}

TEST_F(EndlessBoard, ATooHighClusterDescendsFastForAFifthOfASecondThenLooksAgain) {
    Load();
    PutLowestAt(board->playField.TopLimit + 0.6f);
    std::vector<float> steps;
    // Sixteen steps hold one creeping step, up to 13 fast ones and the step that looks again. The
    // fast run moves about 0.26, less than the 0.6 the cluster starts above the limit, so the
    // second look still finds it too high.
    for (int frame = 0; frame < 16; ++frame) steps.push_back(Step());
    EXPECT_NEAR(steps[0], -0.005f, 1e-5f) << "the frame that finds it too high still creeps";
    size_t fast = 1;
    while (fast < steps.size() && std::abs(steps[fast] + 0.02f) < 1e-5f) ++fast;
    // The first step is not a fast one, so fast - 1 is the length of the run. 0.2 s at 60 frames a
    // second is 12 steps; 13 allows for rounding in the countdown.
    EXPECT_GE(fast - 1, 12u);
    EXPECT_LE(fast - 1, 13u);
    ASSERT_LT(fast, steps.size());
    EXPECT_NEAR(steps[fast], -0.005f, 1e-5f) << "then it looks again, and is still too high";
    // Still above zero because the second look started another fast run.
    EXPECT_GT(board->pullDownTime, 0);
}

TEST_F(EndlessBoard, RisingTimeLiftsTheBoardAndEndsTheDanger) {
    Load();
    PutLowestAt(-1.5f);
    Step();
    ASSERT_TRUE(board->onWarning);
    // 0.05 s is three frames, each lifting the board by 0.01. It ends at about -1.47, still below
    // the line, so the fourth step does not move at all.
    board->moveBackTime = 0.05f;
    EXPECT_NEAR(Step(), 0.01f, 1e-5f);
    EXPECT_FALSE(board->onWarning);
    EXPECT_EQ(board->dangerTimer, 3.0f);
    for (int frame = 0; frame < 2; ++frame) EXPECT_NEAR(Step(), 0.01f, 1e-5f);
    EXPECT_EQ(Step(), 0) << "back in danger once the rise is over";
}

TEST_F(EndlessBoard, ANewRowAppearsOnTopWhenTheHighestBubbleFallsBelowFour) {
    const float R = board->playField.BUBBLE_RADIUS;
    Load();
    board->UpdateBoardedBubbles();
    float top = board->highestBubblePos;
    // Put the top row just above 4, then just below.
    Vector3 at = board->transform().position();
    // 4.001 must add nothing. The shift of -0.002 below brings the top row to 3.999, which adds
    // one row of nine.
    board->transform().setPosition({at.x, at.y + (4.001f - top), at.z});
    board->UpdateBoardedBubbles();
    EXPECT_EQ(board->_bubbleList.size(), 90u);
    board->transform().Translate({0, -0.002f, 0});
    board->UpdateBoardedBubbles();
    ASSERT_EQ(board->_bubbleList.size(), 99u);
    EXPECT_EQ(board->_currentRowCount, 11);
    EXPECT_EQ(board->rules.topRow, 10);
    Bubble* added = board->GetBubbleAtGrid(4, 10, false);
    ASSERT_NE(added, nullptr);
    EXPECT_NEAR(added->transform().position().y, 3.999f + R, 1e-4f);
    // The new row sits one spacing above 3.999 and so above 4, and a second measure must not add
    // another.
    board->UpdateBoardedBubbles();
    EXPECT_EQ(board->_bubbleList.size(), 99u) << "one row is enough";
}

TEST_F(EndlessBoard, ALevelIsWonByScoreAloneAndAnEmptyBoardIsNoVictory) {
    Load();
    controller->_loadedBubble = board->_bubbleList.back();  // something to shoot
    game->CurrentScore = 9990;
    board->UpdateWinLose();
    EXPECT_FALSE(controller->gameEnded);
    // Ten points earlier the level was not won; reaching the target is enough, even with bubbles
    // left on the board.
    game->CurrentScore = 10000;
    board->UpdateWinLose();
    EXPECT_TRUE(controller->gameEnded);
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Won);
    EXPECT_FALSE(board->_bubbleList.empty());

    SetUp();
    board->InitBubbleBoard();
    BoardWorld::Frame();
    controller->_loadedBubble = Instantiate(BubbleTemplates::BubbleObject())->GetComponent<Bubble>();
    game->CurrentScore = 500;
    board->UpdateWinLose();
    EXPECT_FALSE(controller->gameEnded) << "an empty board is neither won nor lost";
    // The score is still 500, so the only change is that no bubble is loaded, and that alone turns
    // the check into a loss.
    controller->_loadedBubble.reset();
    board->UpdateWinLose();
    EXPECT_EQ(controller->state.rules.outcome, GameplayController::Outcome::Lost) << "nothing left to shoot";
}

TEST_F(EndlessBoard, TheBulletColourComesFromAnyEntryButTheLastAndTheSearchIsBounded) {
    struct Case {
        std::vector<int> kinds;  // the board list, in order
        std::set<int> answers;
    };
    const Case cases[] = {
        {{}, {-1}},                   // nothing to copy: no bullet
        {{4}, {4}},                   // a lone entry is picked
        {{13, 18, 3}, {1}},           // the only colour is last: the puzzle board's fallback
        {{2, 13, 5}, {2}},            // never the last entry
        {{3, 1, 13, 20, 6}, {1, 3}},  // colours among the others
    };
    for (const Case& c : cases) {
        SetUp();
        board->InitBubbleBoard();
        // No frame has run since the init, so the list holds only these entries, in the order
        // given.
        for (size_t i = 0; i < c.kinds.size(); ++i) board->CreateBubbleAt(int(i), 0, c.kinds[i], 0);
        std::set<int> answers;
        // One draw could show only one of several possible answers. Sixty make it practically
        // certain that both colours of the last case turn up, while comparing the whole set also
        // rejects any wrong one.
        for (int n = 0; n < 60; ++n) answers.insert(board->GetRandomColor());
        EXPECT_EQ(answers, c.answers) << c.kinds.size() << " entries";
        TearDown();
    }
}

TEST_F(EndlessBoard, ResetPutsTheLowestRowOnTheBottomLimit) {
    Load();
    // Measured before the reset so that it works from the current lowest row, and again afterwards
    // to refresh lowestBubblePos for the check.
    board->UpdateBoardedBubbles();
    board->ResetBoardPosition();
    board->UpdateBoardedBubbles();
    EXPECT_NEAR(board->lowestBubblePos, board->playField.BotLimit, 1e-4f);
}

}  // namespace
