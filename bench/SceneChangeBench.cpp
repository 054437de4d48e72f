// Leaving the home screen for a game: from the press that asks for the game scene (through the
// loading screen, with its graphic) until the board has loaded and the opening can begin, counted
// in frames and timed as the work those frames do headless. Arg 1 also draws every frame with the
// software renderer onto a 540x960 surface, as a window would; arg 0 is the logic alone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "ads/AdsLaunch.h"
#include "gameplay/GameplayController.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrameRenderer.h"
#include "scenes/GameLaunch.h"
#include "scenes/GameLink.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneNames.h"

namespace {

bool GameReady() {
    const GameplayController* game = GameplayController::Instance;
    return SceneManager::ActiveSceneName() == SceneNames::GameSceneHybrid && game && game->allLoadingDone;
}

void BM_HomeToGameScene(benchmark::State& state) {
    Resources::SetRoot(BP_SOURCE_ASSETS);
    Files::SetPersistentDataPath("/tmp/bubblepaws-bench-data");
    Screen::width = 540;
    Screen::height = 960;
    const bool draw = state.range(0) == 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = CreateSurfaceRenderer(surface);
    SDL_Rect viewport{0, 0, 540, 960};
    LaunchOptions launch;
    RegisterGameScenes(launch);
    AdsLaunch::Configure(ProductSettings::AdsMode::Off);
    long long frames = 0;
    double slowestFrameMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World::Get().Reset();
        GameLink::NextGame() = GameSession::Puzzle(1);
        SceneManager::LoadSceneImmediately(SceneNames::HomeScene);
        for (int i = 0; i < 5; ++i) World::Get().Frame(1.0f / 60);
        if (draw) RenderWorld(renderer, viewport);
        state.ResumeTiming();

        LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
        int counted = 0;
        while (!GameReady() && counted < 600) {
            auto start = std::chrono::steady_clock::now();
            World::Get().Frame(1.0f / 60);
            if (draw) {
                RenderWorld(renderer, viewport);
                SDL_RenderFlush(renderer);
            }
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowestFrameMs = std::max(slowestFrameMs, ms);
            ++counted;
        }
        if (!GameReady()) state.SkipWithError("the game scene never became ready");
        frames += counted;
    }
    state.counters["frames"] = double(frames) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowestFrameMs;
    ReleaseRenderCaches();
    DestroySurfaceRenderer(renderer);
    SDL_FreeSurface(surface);
    World::Get().Reset();
}
BENCHMARK(BM_HomeToGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
