/*
 * Tests the puzzle board on small levels written by the tests themselves: cell positions, links,
 * loading in portions, bad cell values, scrolling and lookup. A test first sets a level, as text
 * through the parser or as a hand-made record, then makes a board that points at that record, and
 * then calls InitBubbleBoard. After that it either runs frames to load the cells or places bubbles
 * directly and calls the board's update steps itself.
 */
#include "board/BubbleBoard.h"

#include <gtest/gtest.h>

#include <optional>

#include "BoardTestSupport.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Prefab.h"

namespace {

constexpr int kTestLevel = 7;

// A board on a level made from the given rows of cell values (level text form).
class BoardTest : public ::testing::Test {
  protected:
    // The world member has already reset the world by the time this runs, so the camera added here
    // stays. The placement test reads it back through Camera::main().
    void SetUp() override {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 4;
    }
    void SetLevel(const std::vector<std::string>& rows) {
        // Rows are tagged from zero: the single row "10" becomes <Row>1</Row> followed by
        // <Row0>10</Row0>.
        std::string text = "<Game><Row>" + std::to_string(rows.size()) + "</Row>";
        for (size_t r = 0; r < rows.size(); ++r)
            text += "<Row" + std::to_string(r) + ">" + rows[r] + "</Row" + std::to_string(r) + ">";
        text += "<Star1>1</Star1><Star2>2</Star2><Star3>3</Star3><Move>20</Move></Game>";
        level_ = MapData();
        ASSERT_TRUE(level_->LoadFromText(text, "test level"));
    }
    // A record the level loader would refuse, made by hand: the board must still cope with it.
    void SetRecord(int rows, const std::vector<MapData::Entry>& cells) {
        // An entry is column, row, cell value. Rows count downwards from 0, so the second row is
        // -1.
        level_ = MapData();
        level_->isStartWithLeft = true;
        level_->MapSizeY = rows;
        level_->BubbleData = cells;
        level_->Targets = std::array<int, 3>{1, 2, 3};
        level_->Moves = 20;
    }

    // Only creates the board and hands it the session; the caller still has to call
    // InitBubbleBoard. The session points into level_, so the record must stay in place while the
    // board uses it. Without a level the pointer is null.
    BubbleBoard* MakeBoard() {
        GameObject* object = Instantiate(BubbleTemplates::PuzzleBoard(BubbleTemplates::BubbleObject()));
        board = object->GetComponent<BubbleBoard>();
        // The board plays the session its game hands it: this level's record.
        board->session = {GlobalData::PUZZLE_MODE, kTestLevel, level_ ? &*level_ : nullptr};
        return board;
    }

    // Loads the whole level, counting the frames it takes.
    int LoadAll() {
        int frames = 0;
        // The limit of 1000 frames ends the loop when a board never finishes.
        while (!board->isDoneLoading() && frames < 1000) {
            BoardWorld::Frame();
            ++frames;
        }
        return frames;
    }

    static Vector3 Local(Bubble* b) { return b->transform().localPosition(); }
    // Keeps the list order, because the link tests compare order as well as content. Every handle
    // must be live.
    static std::vector<std::pair<int, int>> CellsOf(const std::vector<Ref<Bubble>>& bubbles) {
        std::vector<std::pair<int, int>> out;
        for (const auto& b : bubbles) out.push_back({b->_positionX, b->_positionY});
        return out;
    }

    // Built before SetUp and destroyed after the test, so each test starts with a reset world and
    // leaves one behind.
    BoardWorld world;
    BubbleBoard* board = nullptr;
    // The level the boards play: the test's own record, not the catalog's.
    std::optional<MapData> level_;
};

TEST_F(BoardTest, CellsArePlacedOnTheHexGrid) {
    SetLevel({"10"});
    MakeBoard()->InitBubbleBoard();
    // Even rows start at the left and odd ones are shifted. Rows in play are negative, so the
    // negative cases matter: in C++ -1 % 2 is -1, not 1.
    EXPECT_TRUE(board->CheckLeftDisplacement(0));
    EXPECT_FALSE(board->CheckLeftDisplacement(-1));
    EXPECT_TRUE(board->CheckLeftDisplacement(-2));
    EXPECT_FALSE(board->CheckLeftDisplacement(-3));

    Bubble* a = board->CreateBubbleAt(1, 0, 2, 0);
    Bubble* b = board->CreateBubbleAt(1, -1, 3, 0);
    EXPECT_NEAR(Local(a).x, 0.47f, 1e-6);
    EXPECT_NEAR(Local(a).y, 0.0f, 1e-6);
    EXPECT_NEAR(Local(a).z, -0.5f, 1e-6);
    // Column 1 gives 0.47, and the odd row adds half a spacing: 0.47 + 0.235 = 0.705. One row down
    // is 0.45 in local units.
    EXPECT_NEAR(Local(b).x, 0.705f, 1e-6);
    EXPECT_NEAR(Local(b).y, -0.45f, 1e-6);
    EXPECT_NEAR(Local(b).z, -0.5f, 1e-6);
    EXPECT_EQ(a->transform().parent(), &board->transform());
    EXPECT_FLOAT_EQ(a->transform().localScale().x, board->playField.BUBBLE_SCALE);
    EXPECT_FLOAT_EQ(a->transform().localScale().z, 1.0f);
    EXPECT_EQ(a->_positionX, 1);
    EXPECT_EQ(b->_positionY, -1);
    EXPECT_EQ(b->ID, 3);
}

TEST_F(BoardTest, NeighboursAreTakenInTheirFixedOrder) {
    SetLevel({"10"});
    MakeBoard()->InitBubbleBoard();
    using Cells = std::vector<std::pair<int, int>>;
    using Six = std::array<std::pair<int, int>, 6>;
    // The order is left, upper left, upper right, right, lower left, lower right. In an even row
    // the cells above and below are in columns x - 1 and x; in an odd row they are in x and x + 1.
    EXPECT_EQ(board->NeighbourCells(3, 0), (Six{{{2, 0}, {2, 1}, {3, 1}, {4, 0}, {2, -1}, {3, -1}}}));
    EXPECT_EQ(board->NeighbourCells(3, -1), (Six{{{2, -1}, {3, 0}, {4, 0}, {4, -1}, {3, -2}, {4, -2}}}));

    // Every neighbour of (3, -1) filled first, then the centre: its links follow the order,
    // and each neighbour links back to it once.
    for (auto [x, y] : Cells{{4, -2}, {3, -2}, {4, -1}, {4, 0}, {3, 0}, {2, -1}})
        board->CreateBubbleAt(x, y, 1, 0);
    // The neighbours were created in exactly the reverse of the fixed order, so links that merely
    // followed creation order would fail here.
    Bubble* centre = board->CreateBubbleAt(3, -1, 2, 0);
    EXPECT_EQ(CellsOf(centre->linkedBubbles), (Cells{{2, -1}, {3, 0}, {4, 0}, {4, -1}, {3, -2}, {4, -2}}));
    for (const auto& n : centre->linkedBubbles)
        EXPECT_EQ(std::count(n->linkedBubbles.begin(), n->linkedBubbles.end(), centre), 1);
    // A bubble linked later joins the end of the list.
    Bubble* far = board->CreateBubbleAt(5, 0, 1, 0);
    Bubble* right = board->GetBubbleAtGrid(4, 0, false);
    // (4, 0) is already linked to (3, -1) and (4, -1), which come after the right-hand cell in the
    // fixed order. The new link is appended all the same, not sorted in.
    EXPECT_EQ(right->linkedBubbles.back(), far);
}

TEST_F(BoardTest, BoardAndCameraArePlacedForTheLevel) {
    struct Case {
        int rows;
        float boardY;
        float cameraY;
    };
    // The board's height is the larger of 3.0 and -0.2 + (rows - 1) * 0.47. Twelve rows give -0.2
    // + 5.17 = 4.97; five give 1.68, so 3.0 is used. The camera sits 5 above the board.
    for (Case c : {Case{5, 3.0f, 8.0f}, Case{12, 4.97f, 9.97f}, Case{1, 3.0f, 8.0f}}) {
        SetLevel(std::vector<std::string>(size_t(c.rows), "10,20"));
        MakeBoard()->InitBubbleBoard();
        Vector3 at = board->transform().position();
        // Puzzle columns start at 1, so the origin lies half a spacing left of the edge, and
        // column 1's centre comes out half a spacing right of it.
        EXPECT_NEAR(at.x, board->playField.LeftWall - 0.05f - 0.235f, 1e-5) << c.rows;
        EXPECT_NEAR(at.y, c.boardY, 1e-5) << c.rows;
        EXPECT_NEAR(Camera::main()->transform().position().y, c.cameraY, 1e-5) << c.rows;
        Destroy(board->gameObject());
    }
}

TEST_F(BoardTest, FortyTwoEntriesFinishInTheNinthFrame) {
    std::vector<std::string> rows(4, "10,20,30,40,50,60,10,20,30");
    rows.push_back("40,170,50,60,10,20,30");  // 36 + 6 = 42
    SetLevel(rows);
    ASSERT_EQ(level_->BubbleData->size(), 42u);
    MakeBoard()->InitBubbleBoard();
    // Five entries load in a frame: 40 after eight frames, and the remaining two in the ninth.
    for (int frame = 1; frame <= 8; ++frame) {
        BoardWorld::Frame();
        EXPECT_FALSE(board->isDoneLoading()) << frame;
        EXPECT_EQ(board->getBubbleList()->size(), size_t(5 * frame));
    }
    BoardWorld::Frame();
    EXPECT_TRUE(board->isDoneLoading());
    EXPECT_EQ(board->getBubbleList()->size(), 42u);
    EXPECT_EQ(board->currentLoadState, 42);
    // counterID follows the order of loading, without gaps, even where an empty cell was skipped.
    for (int i = 0; i < 42; ++i) EXPECT_EQ((*board->getBubbleList())[size_t(i)]->counterID, i);
    // One more frame after the end must add nothing.
    BoardWorld::Frame();
    EXPECT_EQ(board->getBubbleList()->size(), 42u);
}

TEST_F(BoardTest, LoadedBubblesTakeKindAndSpecialFromTheCellValue) {
    SetLevel({"11,24,212", "150,190,43"});
    MakeBoard()->InitBubbleBoard();
    EXPECT_EQ(LoadAll(), 2);  // 6 entries: 5 in the first frame, 1 in the second
    std::vector<std::array<int, 4>> seen;
    for (const auto& b : *board->getBubbleList())
        seen.push_back({b->ID, b->special, b->_positionX, b->_positionY});
    // A cell value is kind * 10 + special: 212 is kind 21 with special 2, and 43 is kind 4 with
    // special 3. Columns count from 1, and the second text row is row -1.
    EXPECT_EQ(seen,
              (std::vector<std::array<int, 4>>{
                  {1, 1, 1, 0}, {2, 4, 2, 0}, {21, 2, 3, 0}, {15, 0, 1, -1}, {19, 0, 2, -1}, {4, 3, 3, -1}}));
    // Compares addresses: the board works on the record it was handed, not on a copy.
    EXPECT_EQ(board->getMapData(), &*level_);
}

TEST_F(BoardTest, ValuesOutsideTheFormatLeaveTheirCellEmptyWithAWarning) {
    // Row 0: kind 0, kind 99, a negative value, special codes 5 and 9, a shot-only kind.
    // Row 1: a valid bubble on each side of the empty marker written as "0170".
    SetRecord(2, {{1, 0, 0},
                  {2, 0, 990},
                  {3, 0, -5},
                  {4, 0, 15},
                  {5, 0, 49},
                  {6, 0, 260},
                  {7, 0, 10},
                  {1, -1, 20},
                  {2, -1, 170},
                  {3, -1, 30}});
    // Capturing starts before the board is made, so warnings from both init and loading are
    // caught.
    Debug::Capture log;
    MakeBoard()->InitBubbleBoard();
    LoadAll();
    std::vector<std::array<int, 4>> seen;
    for (const auto& b : *board->getBubbleList())
        seen.push_back({b->ID, b->special, b->_positionX, b->_positionY});
    // A bad value costs only its own cell: column 7 still loads after six refused ones, and both
    // neighbours of the empty marker in row -1 are there.
    EXPECT_EQ(seen, (std::vector<std::array<int, 4>>{{1, 0, 7, 0}, {2, 0, 1, -1}, {3, 0, 3, -1}}));
    const std::pair<int, int> badCells[] = {{1, 0}, {2, 990}, {3, -5}, {4, 15}, {5, 49}, {6, 260}};
    for (auto [column, value] : badCells)
        EXPECT_TRUE(log.contains(Debug::Level::Warning, "Level 7, row 0, column " + std::to_string(column) +
                                                            ": " + std::to_string(value) +
                                                            " is not a cell value"))
            << column;
    EXPECT_FALSE(log.contains(Debug::Level::Warning, "row 1")) << "the empty marker is no fault";
}

TEST_F(BoardTest, ALevelWithoutBubblesIsDoneAtOnce) {
    SetRecord(0, {});
    MakeBoard()->InitBubbleBoard();
    BoardWorld::Frame();
    EXPECT_TRUE(board->isDoneLoading());
    EXPECT_TRUE(board->getBubbleList()->empty());
}

TEST_F(BoardTest, ALevelMissingFromTheCatalogIsReportedAndNeverLoads) {
    SetLevel({"10"});
    MakeBoard();
    // Replaces the session MakeBoard set up, and must do so before the init, which looks for the
    // record.
    board->session = {GlobalData::PUZZLE_MODE, 121, nullptr};  // the game found no record for it
    Debug::Capture capture;
    board->InitBubbleBoard();
    // A level with one cell would be done after the first frame, so still not being done after
    // five comes from the missing record.
    for (int i = 0; i < 5; ++i) BoardWorld::Frame();
    EXPECT_FALSE(board->isDoneLoading());
    EXPECT_EQ(board->getMapData(), nullptr);
    EXPECT_TRUE(board->getBubbleList()->empty());
    EXPECT_TRUE(capture.contains(Debug::Level::Error, "level 121"));
}

TEST_F(BoardTest, ScrollStopsExactlyOnTheTarget) {
    SetLevel({"10"});
    MakeBoard()->InitBubbleBoard();
    // Eleven rows, 0 to -10, put the scroll target at -0.2 + 10 * 0.47 = 4.5, above the starting
    // height of 3.0.
    for (int y = 0; y >= -10; --y) board->CreateBubbleAt(1, y, 1, 0);
    board->UpdateBoardedBubbles();
    EXPECT_EQ(board->lowestBubbleY, -10.0f);
    int frames = 0;
    float previous = board->transform().position().y;
    while (board->needUpdateMoving && frames < 1000) {
        board->UpdateBoardedBubbles();
        board->UpdateMoving();
        float now = board->transform().position().y;
        // The last step may be shorter than 0.03, so the step length is checked only while the
        // scroll goes on.
        if (board->needUpdateMoving) {
            EXPECT_NEAR(std::fabs(now - previous), 0.03f, 1e-5);
        }
        previous = now;
        ++frames;
    }
    // Compared exactly: the last step has to land on the target itself, not within a step of it.
    // 1.5 at 0.03 a frame is about 50 frames, so the lower bound of 40 leaves room.
    EXPECT_EQ(board->transform().position().y, -0.2f + 10 * 0.47f);
    EXPECT_GT(frames, 40);  // 3.0 -> 4.5 at 0.03 a frame

    // A shallow cluster goes to the top limit; the reset puts the lowest row on the bottom limit.
    board->lowestBubbleY = -2;
    // Both values are set by hand, and UpdateBoardedBubbles is left out below because it would
    // measure row -10 again. Row -2 alone asks for 0.74, so the scroll goes to the limit of 3.0,
    // while the reset afterwards does use 0.74.
    board->needUpdateMoving = true;
    while (board->needUpdateMoving) board->UpdateMoving();
    EXPECT_EQ(board->transform().position().y, 3.0f);
    board->ResetBoardPosition();
    EXPECT_FLOAT_EQ(board->transform().position().y, -0.2f + 2 * 0.47f);
}

TEST_F(BoardTest, ClusterMeasureFindsLowestAndHighest) {
    SetLevel({"10"});
    MakeBoard()->InitBubbleBoard();
    board->UpdateBoardedBubbles();
    // With no bubbles the lowest position falls back to the board's own height and the highest to
    // the bottom wall.
    EXPECT_EQ(board->lowestBubblePos, board->transform().position().y);
    EXPECT_EQ(board->highestBubblePos, board->playField.BotWall);
    board->CreateBubbleAt(2, 0, 1, 0);
    Bubble* low = board->CreateBubbleAt(2, -3, 1, 0);
    board->UpdateBoardedBubbles();
    // lowestBubbleY is a row number, while lowestBubblePos is a height in the world.
    EXPECT_EQ(board->lowestBubbleY, -3.0f);
    EXPECT_FLOAT_EQ(board->lowestBubblePos, low->transform().position().y);
    EXPECT_FLOAT_EQ(board->highestBubblePos, board->transform().position().y);
}

TEST_F(BoardTest, CellLookupSeesTheFirstBubbleAndCanSkipPassThroughOnes) {
    SetLevel({"10"});
    MakeBoard()->InitBubbleBoard();
    Bubble* coin = board->CreateBubbleAt(2, 0, 20, 0);
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, false), coin);
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, true), nullptr);
    // The coin was listed first, so a plain lookup still returns it. Skipping pass-through bubbles
    // has to go on to the second entry, not give up at the coin.
    Bubble* behind = board->CreateBubbleAt(2, 0, 3, 0);  // two entries for one cell
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, false), coin);
    EXPECT_EQ(board->GetBubbleAtGrid(2, 0, true), behind);
    EXPECT_EQ(board->GetBubbleAtGrid(3, 0, false), nullptr);
    // Links see the first bubble of the cell.
    Bubble* right = board->CreateBubbleAt(3, 0, 1, 0);
    // Only one link for the shared cell: the bubble behind the coin is not linked.
    ASSERT_EQ(right->linkedBubbles.size(), 1u);
    EXPECT_EQ(right->linkedBubbles[0], coin);
}

}  // namespace
