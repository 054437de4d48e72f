// The board's processing step after a shot lands: the shot completes a red group of 10, whose
// pop leaves 30 bubbles below it hanging from nothing. The work is the same on every board; the
// argument is the number of anchor rows above it (boards of about 50, 100, 200 and 400 bubbles).
// Measured: matching, handing the 10 pops and 30 drops to the controller, the drop check and
// the win/lose check.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "data/GameManager.h"
#include "gameplay/GameplayController.h"
#include "platform/GameObject.h"
#include "platform/World.h"

namespace {

struct Scene {
    std::unique_ptr<GameManager> game;
    GameplayController* controller = nullptr;
    BubbleBoard* board = nullptr;
};

// Rows 0..-(A-1) hold 9A anchors of four colours (one red at (1,-(A-1))); row -A holds 8 reds
// with the shot landing in column 9; the four rows below hold 30 bubbles that hang from row -A.
Scene Build(int anchorRows) {
    World::Get().Reset();
    Scene s;
    s.game = std::make_unique<GameManager>();
    s.controller = GameObject::Create("Gameplay")->AddComponent<GameplayController>();
    GameObject* object = Instantiate(BubbleTemplates::PuzzleBoard(BubbleTemplates::BubbleObject()));
    s.board = object->GetComponent<BubbleBoard>();
    s.board->_gameplayController = s.controller;
    s.controller->_bubbleBoard = s.board;
    // A bullet in the launcher, so the win/lose check finds the game goes on.
    s.controller->_loadedBubble = Instantiate(BubbleTemplates::BubbleObject())->GetComponent<Bubble>();
    const int last = -(anchorRows - 1), reds = -anchorRows;
    for (int row = 0; row >= last; --row)
        for (int column = 1; column <= 9; ++column)
            s.board->CreateBubbleAt(column, row,
                                    row == last && column == 1 ? 1 : 2 + ((column - row * 2) % 4), 0);
    for (int column = 1; column <= 8; ++column) s.board->CreateBubbleAt(column, reds, 1, 0);
    for (int row = reds - 1; row >= reds - 4; --row)
        for (int column = 1; column <= (row == reds - 4 ? 3 : 9); ++column)
            s.board->CreateBubbleAt(column, row, 6, 0);
    // The shot, as the attachment leaves it: in front of the board list, linked, awaiting matching.
    Bubble* shot = s.board->CreateBubbleAt(9, reds, 1, 0);
    s.board->RemoveFromList(shot);
    s.board->InsertFront(shot);
    // A board in play has been checked once since it was loaded (the first pop of a game walks
    // the whole board; later ones only what the pops touched).
    s.board->needUpdateDrop = true;
    s.board->UpdateProcessList();
    s.board->_lastFlyingBubble = shot;
    return s;
}

void BM_ProcessStep(benchmark::State& state) {
    size_t popped = 0, dropped = 0;
    for (auto _ : state) {
        Scene s = Build(int(state.range(0)));  // not timed: building the board costs far more than the step
        s.board->UpdateBoardedBubbles();  // as every frame of a shot in flight does: the step starts warm
        auto start = std::chrono::steady_clock::now();
        s.board->UpdateProcessList();
        s.board->UpdateWinLose();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        popped = s.controller->KillList.size();
        dropped = s.controller->DropList.size();
    }
    state.counters["bubbles"] = double(9 * state.range(0) + 39);
    state.counters["popped"] = double(popped);
    state.counters["dropped"] = double(dropped);
    if (popped != 10 || dropped != 30) state.SkipWithError("the board did not pop 10 and drop 30");
    World::Get().Reset();
}
BENCHMARK(BM_ProcessStep)
    ->Arg(1)
    ->Arg(7)
    ->Arg(18)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
