// The endless board: one frame of play (about 100 bubbles, a shot in flight, the guide laid
// out, the board creeping and measured), and the generation of one row on such a board.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGameWorld.h"
#include "board/Bubble.h"
#include "board/BubbleBoardEndless.h"
#include "data/PlayerPrefs.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"

namespace {

// An endless game in play, with its data in a temporary folder that goes with it.
class EndlessGame {
  public:
    EndlessGame() : world_(3) {
        if (!world_.ok()) return;
        GameLink::NextGame() = GameSession::Endless();
        BuildGameScene();
        for (int i = 0; i < 600; ++i) {
            World::Get().Frame(1.0f / 60);
            game = GameplayController::Instance;
            if (game && game->gameStarted && game->_loadedBubble && !game->_loadedBubble->isMoving) break;
        }
        if (!game || !game->_loadedBubble) {
            game = nullptr;
            return;
        }
        board = dynamic_cast<BubbleBoardEndless*>(game->_bubbleBoard.get());
        // The music is synthesised on worker threads at start-up; let it finish before timing.
        if (AudioClipManager* audio = AudioClipManager::instance)
            for (const auto& clip : {audio->menuMusic, audio->gameMusic})
                if (clip) clip->samples();
    }

    GameplayController* game = nullptr;
    BubbleBoardEndless* board = nullptr;

  private:
    BenchGameWorld world_;
};

void BM_EndlessPlayFrame(benchmark::State& state) {
    EndlessGame endless;
    GameplayController* game = endless.game;
    BubbleBoardEndless* board = endless.board;
    if (!game || !board) {
        state.SkipWithError("the endless game did not start");
        return;
    }
    // Two more rows on top: about 100 bubbles.
    board->CreateBubbleRow();
    board->CreateBubbleRow();
    Bubble* shot = game->_loadedBubble.get();
    game->_loadedBubble.reset();
    shot->StopAllSequences();
    game->_flyingBubbles.emplace_back(shot);
    const Vector3 start = game->LoadedPosition->transform().position() + Vector3{0, 0.5f, 0};
    game->_shootArrow->transform().setEulerAngles({0, 0, 80});
    game->_displayingArrow = true;
    const Vector3 boardAt = board->transform().position();

    for (auto _ : state) {
        // Keep the shot in flight below the cluster, the guide asking for a new layout, and
        // the cluster where it was (it creeps a little every frame).
        shot->transform().setPosition(start);
        shot->velocity = {0.02f, 1.f / 7};
        shot->isMoving = true;
        game->needUpdateArrowPosition = true;
        board->transform().setPosition(boardAt);
        World::Get().Frame(1.0f / 60);
    }
    state.counters["bubbles"] = double(board->getBubbleList()->size());
    state.counters["inFlight"] = double(game->_flyingBubbles.size());
}
BENCHMARK(BM_EndlessPlayFrame)->Unit(benchmark::kMicrosecond);

void BM_EndlessRowGeneration(benchmark::State& state) {
    EndlessGame endless;
    BubbleBoardEndless* board = endless.board;
    if (!board) {
        state.SkipWithError("the endless game did not start");
        return;
    }
    auto& list = board->_bubbleList;
    for (auto _ : state) {
        board->CreateBubbleRow();
        state.PauseTiming();
        // Back to the board it was: the new row is released to the pool.
        const int row = board->_currentRowCount - 1;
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
        board->_currentRowCount = row;
        // A frame of play between rows, as in a game (its physics step drains the broad
        // phase's move buffer, which only grows between steps).
        World::Get().Frame(1.0f / 60);
        state.ResumeTiming();
    }
    state.counters["bubbles"] = double(list.size());
}
BENCHMARK(BM_EndlessRowGeneration)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
