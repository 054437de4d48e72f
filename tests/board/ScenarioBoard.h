#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "BoardInvariants.h"
#include "BoardTestSupport.h"
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "gameplay/GameplayController.h"
#include "platform/Camera.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "platform/Time.h"

// A puzzle board in play, built from a few rows of level text, with a gameplay controller that
// receives what the board hands over. Shots land through the board's own attachment. Each
// frame the invariants are checked, then the controller starts the pops and drops it was given,
// as its per-frame update would.
class ScenarioTest : public ::testing::Test {
  public:
    struct HandOver {
        int x, y, id, delay;
        bool operator==(const HandOver&) const = default;
    };
    using Cells = std::vector<std::pair<int, int>>;

  protected:
    static constexpr int kLevel = 9;

    void SetUp() override { Fresh(); }
    void TearDown() override {
        World::Get().Reset();
        game.reset();
    }

    // An empty world with the scene's catalog, a camera, a game record and a controller; a
    // test may call it again to start over.
    void Fresh() {
        World::Get().Reset();
        game.reset();
        world.emplace();
        level_.reset();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 4;
        game = std::make_unique<GameManager>();
        game->RequiredResource = 99;  // freeing one dragon does not drop the board unless a test asks
        controller = GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        board = nullptr;
        invariants = BoardInvariants();
        popped.clear();
        dropped.clear();
    }

    // Loads the rows (comma-separated cell values, "170" an empty cell) and starts play with a
    // bullet in the launcher.
    void Start(const std::vector<std::string>& rows) {
        std::string text = "<Game><Row>" + std::to_string(rows.size()) + "</Row>";
        for (size_t r = 0; r < rows.size(); ++r)
            text += "<Row" + std::to_string(r) + ">" + rows[r] + "</Row" + std::to_string(r) + ">";
        text += "<Star1>100</Star1><Star2>200</Star2><Star3>300</Star3><Move>20</Move></Game>";
        level_ = std::make_unique<MapData>();
        ASSERT_TRUE(level_->LoadFromText(text, "scenario"));
        controller->session = {GlobalData::PUZZLE_MODE, kLevel, level_.get()};

        board = Instantiate(BubbleTemplates::PuzzleBoard(BubbleTemplates::BubbleObject()))
                    ->GetComponent<BubbleBoard>();
        board->rules = settings;
        board->session = controller->session;
        controller->_bubbleBoard = board;
        board->InitBubbleBoard();
        for (int i = 0; i < 200 && !board->isDoneLoading(); ++i) BoardWorld::Frame();
        ASSERT_TRUE(board->isDoneLoading());
        GiveBullet(true);
        controller->gameStarted = true;
        BoardWorld::Frame();  // the opening processing step finds nothing to do
        invariants.Remember(*board);
    }

    void GiveBullet(bool loaded) {
        if (!loaded) {
            if (Bubble* b = controller->_loadedBubble.get()) Destroy(b->gameObject());
            controller->_loadedBubble.reset();
            return;
        }
        Bubble* bullet = Instantiate(BubbleTemplates::BubbleObject(), {0, -3, 0})->GetComponent<Bubble>();
        bullet->SetBubbleColor(1, 0, false);
        controller->_loadedBubble = bullet;
    }

    // A shot of this kind arriving in the cell from below, attached by the board.
    Bubble* Shoot(int x, int y, int id) {
        const Prefab& prefab = board->BubblePrefab;
        Vector3 at = board->transform().TransformPoint(board->CellPosition(x, y));
        GameObject* object = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME).Spawn(prefab, at);
        Bubble* shot = object->GetComponent<Bubble>();
        shot->SetBubbleColor(id, 0, false);
        shot->velocity = {0, 0.1f};
        shot->isMoving = true;
        controller->_flyingBubbles.push_back(shot);
        board->AddFlyingBubble(shot);
        EXPECT_EQ(shot->_positionX, x);
        EXPECT_EQ(shot->_positionY, y);
        return shot;
    }

    // A shot thrown from a world point with a per-frame velocity; it flies with the frames and
    // bounces off the walls until the board attaches it.
    Bubble* Fire(Vector3 from, Vector2 velocity, int id) {
        GameObject* object = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME).Spawn(board->BubblePrefab, from);
        Bubble* shot = object->GetComponent<Bubble>();
        shot->SetBubbleColor(id, 0, false);
        Frame();  // a bullet waits in the launcher for at least a frame (it starts there)
        shot->velocity = velocity;
        shot->isMoving = true;
        shot->MotionDelegate([c = controller](Vector3 at, Bubble* b) { return c->onBubbleMove(at, b); });
        shot->AttachFire();
        controller->_flyingBubbles.push_back(shot);
        return shot;
    }
    // Frames until no shot is in flight.
    void FlyAll(int maxFrames = 300) {
        for (int i = 0; i < maxFrames && !controller->_flyingBubbles.empty(); ++i) Frame();
    }

    // One frame of play, recording what the board handed over in it. Shots in flight take
    // their step first, as the controller's update does.
    void Frame() {
        controller->UpdateFlyingBubbles();
        BoardWorld::Frame();
        if (board) {
            EXPECT_TRUE(invariants.Check(*board, *controller)) << "frame " << Time::frameCount;
        }
        for (const Ref<Bubble>& b : controller->KillList)
            popped.push_back({b->_positionX, b->_positionY, b->ID, b->dieDelayCount});
        for (const Ref<Bubble>& b : controller->DropList)
            dropped.push_back({b->_positionX, b->_positionY, b->ID, 0});
        if (!controller->KillList.empty() || !controller->DropList.empty()) controller->ExecuteBubbleLists();
    }
    // Frames until the board has nothing left to process.
    void Settle(int maxFrames = 30) {
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (!board->needUpdateBoard && controller->KillList.empty() && controller->DropList.empty())
                return;
        }
    }
    void RunSeconds(double seconds) {
        double until = Time::time + seconds;
        while (Time::time < until) Frame();
    }

    Bubble* At(int x, int y) const { return board->GetBubbleAtGrid(x, y, false); }
    Cells BoardCells() const {
        Cells out;
        for (const Ref<Bubble>& b : board->_bubbleList) out.push_back({b->_positionX, b->_positionY});
        std::sort(out.begin(), out.end());
        return out;
    }
    static Cells CellsOf(const std::vector<HandOver>& list) {
        Cells out;
        for (const HandOver& h : list) out.push_back({h.x, h.y});
        std::sort(out.begin(), out.end());
        return out;
    }
    static Cells Sorted(Cells cells) {
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    std::optional<BoardWorld> world;
    std::unique_ptr<GameManager> game;
    GameplayController* controller = nullptr;
    BubbleBoard* board = nullptr;
    BoardInvariants invariants;
    std::vector<HandOver> popped, dropped;
    // The rule settings the next Start gives its board (the puzzle board's by default).
    BoardRuleSettings settings;

  private:
    // The level the board plays: the test's own record, not the catalog's.
    std::unique_ptr<MapData> level_;
};
