// The board's processing step after a shot lands on a 120-bubble board: the shot completes a
// red group of 10, whose pop leaves 30 bubbles below it hanging from nothing. Measured: matching,
// handing the 10 pops and 30 drops to the controller, the drop check and the win/lose check.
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

// Rows 0..-8 hold 81 anchors of four colours (one red at (1,-8)); row -9 holds 8 reds with the
// shot landing in column 9; rows -10..-13 hold 30 bubbles that hang from row -9 only.
Scene Build() {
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
    for (int row = 0; row >= -8; --row)
        for (int column = 1; column <= 9; ++column)
            s.board->CreateBubbleAt(column, row,
                                    row == -8 && column == 1 ? 1 : 2 + (column + row * 2 + 40) % 4, 0);
    for (int column = 1; column <= 8; ++column) s.board->CreateBubbleAt(column, -9, 1, 0);
    for (int row = -10; row >= -13; --row)
        for (int column = 1; column <= (row == -13 ? 3 : 9); ++column)
            s.board->CreateBubbleAt(column, row, 6, 0);
    // The shot, as the attachment leaves it: in front of the board list, linked, awaiting matching.
    Bubble* shot = s.board->CreateBubbleAt(9, -9, 1, 0);
    s.board->_bubbleList.pop_back();
    s.board->_bubbleList.insert(s.board->_bubbleList.begin(), shot);
    s.board->_lastFlyingBubble = shot;
    return s;
}

void BM_ProcessStep(benchmark::State& state) {
    size_t popped = 0, dropped = 0;
    for (auto _ : state) {
        Scene s = Build();                // not timed: building the board costs far more than the step
        s.board->UpdateBoardedBubbles();  // as every frame of a shot in flight does: the step starts warm
        auto start = std::chrono::steady_clock::now();
        s.board->UpdateProcessList();
        s.board->UpdateWinLose();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        popped = s.controller->KillList.size();
        dropped = s.controller->DropList.size();
    }
    state.counters["popped"] = double(popped);
    state.counters["dropped"] = double(dropped);
    if (popped != 10 || dropped != 30) state.SkipWithError("the board did not pop 10 and drop 30");
    World::Get().Reset();
}
BENCHMARK(BM_ProcessStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
