// One frame of play: a full board (99 bubbles by default; 54 to 396 to see the cost per bubble),
// a shot in flight and the aim guide laid out.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGameWorld.h"
#include "WindowPace.h"
#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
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

constexpr int kLevel = 60;

// Full rows of mixed colours, no group of three touching the bottom.
void InstallBigLevel(int rowCount) {
    std::string xml = "<Game><Row>" + std::to_string(rowCount) + "</Row>";
    const char* rows[] = {"10,20,30,40,50,60,10,20,30", "40,50,60,10,20,30,40,50,60"};
    for (int r = 0; r < rowCount; ++r)
        xml += "<Row" + std::to_string(r) + ">" + rows[r % 2] + "</Row" + std::to_string(r) + ">";
    xml += "<Star1>1000</Star1><Star2>2000</Star2><Star3>3000</Star3><Move>30</Move></Game>";
    MapData data;
    data.LoadFromText(xml, "bench level");
    GlobalData::PreloadedMapData[kLevel] = data;
}

void BM_PlayFrame(benchmark::State& state) {
    BenchGameWorld world(3);
    if (!world.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    InstallBigLevel(int(state.range(0)));
    GameLink::NextGame() = GameSession::Puzzle(kLevel);
    BuildGameScene();
    GameplayController* game = nullptr;
    for (int i = 0; i < 600; ++i) {
        World::Get().Frame(1.0f / 60);
        game = GameplayController::Instance;
        if (game && game->gameStarted && game->_loadedBubble && !game->_loadedBubble->isMoving) break;
    }
    if (!game || !game->_loadedBubble) {
        state.SkipWithError("the game did not start");
        return;
    }
    // The music is synthesised on worker threads at start-up; let it finish before timing.
    if (AudioClipManager* audio = AudioClipManager::instance)
        for (const auto& clip : {audio->menuMusic, audio->gameMusic})
            if (clip) clip->samples();
    auto* list = game->_bubbleBoard->getBubbleList();
    Bubble* shot = game->_loadedBubble.get();
    game->_loadedBubble.reset();
    shot->StopAllSequences();
    game->_flyingBubbles.emplace_back(shot);
    const Vector3 start = game->LoadedPosition->transform().position() + Vector3{0, 0.5f, 0};
    game->_shootArrow->transform().setEulerAngles({0, 0, 80});
    game->_displayingArrow = true;

    const bool cold = state.range(1) == 1;
    for (auto _ : state) {
        // Keep the shot in flight below the cluster and the guide asking for a new layout.
        shot->transform().setPosition(start);
        shot->velocity = {0.02f, 1.f / 7};
        shot->isMoving = true;
        game->needUpdateArrowPosition = true;
        state.SetIterationTime(TimeFrameAfterRest(cold, [] { World::Get().Frame(1.0f / 60); }));
    }
    state.counters["bubbles"] = double(list->size());
    state.counters["inFlight"] = double(game->_flyingBubbles.size());
}
BENCHMARK(BM_PlayFrame)
    ->Args({11, 0})
    ->Args({6, 0})
    ->Args({22, 0})
    ->Args({44, 0})
    ->ArgNames({"rows", "cold"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// The second argument 1 sleeps 16 ms before each frame, as a window does (cold caches); the
// iterations are fixed, since the time asked for counts the frames alone.
BENCHMARK(BM_PlayFrame)
    ->Args({11, 1})
    ->ArgNames({"rows", "cold"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
