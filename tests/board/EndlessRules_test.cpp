// The shared board rules as the endless board plays them: everything hangs from the row
// generated last, thunder keeps out of colour groups, cells are not clamped, shots land only on
// contact, and bubbles far above the screen do not count.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "EndlessBoardSupport.h"
#include "board/Bubble.h"
#include "board/BubbleBoardEndless.h"
#include "core/GameplaySound.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"

namespace {

class EndlessRules : public EndlessBoardTest {
  protected:
    void SetUp() override {
        EndlessBoardTest::SetUp();
        board->InitBubbleBoard();
        board->didFinishLoading = true;  // the test lays out the rows itself
        BoardWorld::Frame();             // the board starts
        controller->_loadedBubble = Instantiate(BubbleTemplates::BubbleObject())->GetComponent<Bubble>();
    }

    // Rows from the bottom (row 0) up, as the board generates them; cell values kind * 10 +
    // special, 0 an empty cell.
    void Rows(const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
            std::stringstream cells(row);
            std::string cell;
            for (int x = 0; std::getline(cells, cell, ','); ++x) {
                int value = std::stoi(cell);
                if (value) board->CreateBubbleAt(x, board->_currentRowCount, value / 10, value % 10);
            }
            board->rules.topRow = board->_currentRowCount++;
        }
        board->didFinishLoading = true;
    }
    // A shot of this kind arriving in the cell from below, attached by the board, and the
    // processing step that follows.
    Bubble* Shoot(int x, int y, int id) {
        Vector3 at = board->transform().TransformPoint(board->CellPosition(x, y));
        Bubble* shot = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME)
                           .Spawn(board->BubblePrefab, at)
                           ->GetComponent<Bubble>();
        shot->SetBubbleColor(id, 0, false);
        shot->velocity = {0, 0.1f};
        shot->isMoving = true;
        controller->_flyingBubbles.push_back(shot);
        board->AddFlyingBubble(shot);
        board->UpdateProcessList();
        return shot;
    }
};

TEST_F(EndlessRules, EmptyingTheRowGeneratedLastDropsEverythingBelowIt) {
    Rows({"40,20,40,20,40,20,40,20,40",    // row 0, the first generated
          "20,30,20,30,0,30,20,30,20",     // row 1, one gap under the top row
          "10,10,10,10,10,10,10,10,10"});  // row 2, generated last: the top
    Bubble* shot = Shoot(4, 1, 1);
    EXPECT_EQ(shot->_positionX, 4);
    EXPECT_EQ(shot->_positionY, 1);
    EXPECT_EQ(controller->KillList.size(), 10u) << "the shot and the whole top row";
    EXPECT_EQ(controller->DropList.size(), 17u) << "nothing is left to hang from";
    EXPECT_TRUE(board->_bubbleList.empty());
}

TEST_F(EndlessRules, ABubbleJoinedToTheTopRowStaysWhenALowerGroupPops) {
    Rows({"20,20,30,40,30,40,30,40,30",    // row 0: a pair of 2 at the left
          "30,40,30,40,30,40,30,40,30",    // row 1
          "40,30,40,30,40,30,40,30,40"});  // row 2, the top
    // A third 2 beside the pair, in row 0 (the grid grows downwards too: row -1 is below).
    Shoot(0, -1, 2);
    EXPECT_EQ(controller->KillList.size(), 3u);
    EXPECT_TRUE(controller->DropList.empty()) << "the rest still hangs from the top row";
    EXPECT_EQ(board->_bubbleList.size(), 25u);
}

TEST_F(EndlessRules, AThunderBubbleNeverJoinsAColourGroup) {
    Rows({"20,30,20,30,20,30,20,30,20",
          "30,20,13,10,0,30,20,30,20",  // a thunder bubble of colour 1 and a plain 1
          "20,30,20,30,10,30,20,30,20"});
    Shoot(4, 1, 1);
    ASSERT_EQ(controller->KillList.size(), 3u) << "the shot, the plain 1 beside it and the 1 above";
    Bubble* thunder = board->GetBubbleAtGrid(2, 1, false);
    ASSERT_NE(thunder, nullptr) << "the thunder bubble stays, and its row is not cleared";
    EXPECT_TRUE(thunder->isThundered);
    for (const Ref<Bubble>& b : controller->KillList) EXPECT_NE(b.get(), thunder);
}

TEST_F(EndlessRules, CellsAreNotClampedAndAShotLandsOnlyOnContact) {
    Rows({"20,30,20,30,20,30,20,30,20", "0,20,30,20,30,20,30,20,30", "20,30,20,30,20,30,20,30,20"});
    Bubble* shot = Shoot(0, 1, 4);
    EXPECT_EQ(shot->_positionX, 0) << "column 0 is a column here";
    EXPECT_EQ(shot->_positionY, 1);

    // A shot above the top row, clear of every bubble, flies on.
    const float R = board->playField.BUBBLE_RADIUS;
    Vector3 above = board->transform().TransformPoint(board->CellPosition(4, 2)) + Vector3{0, 2.5f * R, 0};
    Bubble* high = Instantiate(BubbleTemplates::BubbleObject(), above)->GetComponent<Bubble>();
    high->SetBubbleColor(3, 0, false);
    high->isMoving = true;
    controller->_flyingBubbles.push_back(high);
    board->UpdateBoardedBubbles();
    board->UpdateFlyingBubble();
    EXPECT_EQ(controller->_flyingBubbles.size(), 1u);
    EXPECT_EQ(high->_positionX, -1);
}

TEST_F(EndlessRules, BubblesFarAboveTheScreenDoNotCountForContact) {
    Rows({"20,30,20,30,20,30,20,30,20"});
    Bubble* b = board->GetBubbleAtGrid(4, 0, false);
    ASSERT_NE(b, nullptr);
    struct Case {
        float boardY;
        bool counts;
    };
    for (Case c : {Case{7.5f, true}, Case{8.2f, false}}) {
        SCOPED_TRACE(c.boardY);
        Vector3 at = board->transform().position();
        board->transform().setPosition({at.x, c.boardY, at.z});
        EXPECT_EQ(board->MeetAnyBubble(b->transform().position(), false, nullptr), c.counts);
    }
}

// A gap in the top row let a shot rise past everything it could meet; it flew on for good, no
// bullet came again and the cluster crept down to a lost game.
TEST_F(EndlessRules, AShotRisingThroughAGapPastEveryContactLandsInsteadOfFlyingOn) {
    Rows({"20,30,20,30,20,0,0,0,0", "20,30,20,30,20,0,0,0,0"});
    Vector3 at = board->transform().position();
    board->transform().setPosition({at.x, 7.0f, at.z});
    Vector3 gap = board->transform().TransformPoint(board->CellPosition(8, 0));
    Bubble* shot =
        Instantiate(BubbleTemplates::BubbleObject(), gap - Vector3{0, 1, 0})->GetComponent<Bubble>();
    shot->SetBubbleColor(3, 0, false);
    shot->isMoving = true;
    controller->_flyingBubbles.push_back(shot);
    int frames = 0;
    float highest = 0;
    for (; frames < 200 && !controller->_flyingBubbles.empty(); ++frames) {
        shot->transform().setPosition(shot->transform().position() + Vector3{0, 1.f / 7, 0});
        highest = shot->transform().position().y;
        board->UpdateBoardedBubbles();
        board->UpdateFlyingBubble();
    }
    EXPECT_TRUE(controller->_flyingBubbles.empty()) << "still flying after " << frames << " frames";
    EXPECT_GT(highest, BubbleBoardEndless::IGNORE_ABOVE_Y)
        << "it rose through the gap without meeting a bubble";
    EXPECT_NE(shot->_positionX, -1) << "the shot took a cell on the board";
}

TEST_F(EndlessRules, ALandingSquashesTheShotAndItsQuietNeighboursWithASoundAndNoRipple) {
    std::vector<int> sounds;
    GameplaySound::SetPlayer([&sounds](int id) { sounds.push_back(id); });
    Rows({"20,30,20,30,20,30,20,30,20", "30,20,30,20,0,20,30,20,30", "20,30,20,30,20,30,20,30,20"});
    Bubble* right = board->GetBubbleAtGrid(5, 1, false);
    const Vector3 rightAt = right->transform().localPosition();
    Bubble* shot = Shoot(4, 1, 4);
    GameplaySound::SetPlayer(nullptr);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), int(GameplaySound::sfxTouched)), 1);
    for (Bubble* b : {shot, right}) {
        auto* animator = b->ShowingPart->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->enabled());
        EXPECT_TRUE(animator->IsInState("Touched"));
    }
    for (int i = 0; i < 10; ++i) BoardWorld::Frame();
    EXPECT_EQ(right->transform().localPosition(), rightAt) << "no ripple pushes the neighbours";
}

TEST_F(EndlessRules, ABlackHolePullsTheShotIntoItself) {
    // The landing cell has the black hole and iron bubbles around it, no colour.
    Rows({"20,30,20,30,130,130,20,30,20", "130,130,130,180,0,130,130,130,130",
          "20,30,20,30,130,130,20,30,20"});
    Bubble* hole = board->GetBubbleAtGrid(3, 1, false);
    ASSERT_EQ(hole->ID, BubbleKinds::BLACK_HOLE);
    Bubble* shot = Shoot(4, 1, 1);
    Ref<Bubble> handle = shot;
    EXPECT_EQ(board->GetBubbleAtGrid(4, 1, false), nullptr) << "the black hole took the shot";
    const Vector3 holeAt = hole->transform().position();
    const float before = (shot->transform().position() - holeAt).magnitude();
    for (int i = 0; i < 60; ++i) BoardWorld::Frame();
    ASSERT_TRUE(handle) << "still on its way after a second";
    EXPECT_LT((shot->transform().position() - holeAt).magnitude(), before * 0.7f) << "drawn towards the hole";
}

}  // namespace
