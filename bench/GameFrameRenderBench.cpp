// One frame of level 1 as the player sees it at rest (board, cat, launcher, HUD, background),
// drawn with the software renderer onto a 540 x 960 surface and the banner band below it.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "WindowPace.h"
#include "gameplay/GameplayController.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrameRenderer.h"
#include "platform/sdl/TextMeasurer.h"
#include "scenes/GameLaunch.h"
#include "scenes/GameSceneController.h"

namespace {

// Level 1 in a 540 x 960 picture (and band), after the board has loaded and the opening scroll has ended, as
// a player waiting to aim sees it; and a software renderer on a surface of that size.
// The game's 540 x 960 and the banner's band below it, as the default window lays them out.
constexpr int kBand = 75;

// scale 2: a 1080 x 1920 window.
SDL_Surface* GameSurface(int scale = 1) {
    Screen::width = 540 * scale;
    Screen::height = 960 * scale;
    Screen::bottomBand = kBand * scale;
    return SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height + Screen::bottomBand, 32,
                                          SDL_PIXELFORMAT_ARGB8888);
}

struct LevelOneAtRest {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect viewport{0, 0, 540, 960};

    explicit LevelOneAtRest(int scale = 1) : viewport{0, 0, 540 * scale, 960 * scale} {
        Resources::SetRoot(BP_SOURCE_ASSETS);
        Files::SetPersistentDataPath("/tmp/bubblepaws-bench-data");
        World::Get().Reset();
        InstallTextMeasurer();  // as the game does: labels are fitted to their boxes
        surface = GameSurface(scale);
        LaunchOptions launch;
        launch.level = 1;
        RegisterGameScenes(launch);
        SceneManager::LoadSceneImmediately(StartSceneName(launch));
        for (int i = 0; i < 300; ++i) World::Get().Frame(1.0f / 60);
        renderer = CreateSurfaceRenderer(surface);
    }
    ~LevelOneAtRest() {
        ReleaseRenderCaches();
        DestroySurfaceRenderer(renderer);
        SDL_FreeSurface(surface);
        World::Get().Reset();
        Screen::bottomBand = 0;
    }
};

void BM_DrawLevelOneFrame(benchmark::State& state) {
    LevelOneAtRest scene;
    RenderWorld(scene.renderer, scene.viewport);  // rasterise the sprites once, as the first frame does
    for (auto _ : state) {
        RenderWorld(scene.renderer, scene.viewport);
        SDL_RenderFlush(scene.renderer);
    }
}
BENCHMARK(BM_DrawLevelOneFrame)->Unit(benchmark::kMicrosecond);

// A whole idle frame of level 1 in a window (logic, then drawing): the cat breathes and a sparkle
// turns. Arg 1 redraws only what changed, as the software-rendered window does; arg 0 redraws
// every changed frame whole. The second argument 1 sleeps 16 ms before each frame, as a window
// does (cold caches).
void BM_IdleFrameInWindow(benchmark::State& state) {
    LevelOneAtRest scene;
    SDL_Renderer* renderer = scene.renderer;
    const SDL_Rect viewport = scene.viewport;
    const bool partial = state.range(0) == 1;
    const bool cold = state.range(1) == 1;
    std::vector<SDL_Rect> changed;
    RenderWorldChangedRegions(renderer, viewport, true, changed);
    long long pixels = 0;
    for (auto _ : state) {
        state.SetIterationTime(TimeFrameAfterRest(cold, [&] {
            World::Get().Frame(1.0f / 60);
            if (partial) {
                RenderWorldChangedRegions(renderer, viewport, false, changed);
                for (const SDL_Rect& r : changed) pixels += (long long)r.w * r.h;
            } else {
                RenderWorldIfChanged(renderer, viewport, false);
            }
            SDL_RenderFlush(renderer);
        }));
    }
    if (partial) state.counters["pixels/frame"] = double(pixels) / double(state.iterations());
}
BENCHMARK(BM_IdleFrameInWindow)
    ->Args({0, 0})
    ->Args({1, 0})
    ->ArgNames({"partial", "cold"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// Cold: iterations fixed, since the time asked for counts the frames alone.
BENCHMARK(BM_IdleFrameInWindow)
    ->Args({1, 1})
    ->ArgNames({"partial", "cold"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The idle frame of a 1080 x 1920 window (four times the pixels of 540 x 960), redrawing what
// changed after a 16 ms rest, against the 540 x 960 one above.
void BM_IdleFrameInLargeWindow(benchmark::State& state) {
    LevelOneAtRest scene(2);
    std::vector<SDL_Rect> changed;
    RenderWorldChangedRegions(scene.renderer, scene.viewport, true, changed);
    long long pixels = 0;
    for (auto _ : state) {
        state.SetIterationTime(TimeFrameAfterRest(true, [&] {
            World::Get().Frame(1.0f / 60);
            RenderWorldChangedRegions(scene.renderer, scene.viewport, false, changed);
            for (const SDL_Rect& r : changed) pixels += (long long)r.w * r.h;
            SDL_RenderFlush(scene.renderer);
        }));
    }
    state.counters["pixels/frame"] = double(pixels) / double(state.iterations());
}
BENCHMARK(BM_IdleFrameInLargeWindow)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Level 1 paused, its menu up: the world behind holds still, so a frame is the logic alone and
// draws nothing (drawn/frame counts the frames that did draw).
void BM_PausedFrameInWindow(benchmark::State& state) {
    LevelOneAtRest scene;
    std::vector<SDL_Rect> changed;
    RenderWorldChangedRegions(scene.renderer, scene.viewport, true, changed);
    if (GameSceneController::instance) GameSceneController::instance->PauseGame();
    for (int i = 0; i < 60; ++i) {  // the menu grows in
        World::Get().Frame(1.0f / 60);
        RenderWorldChangedRegions(scene.renderer, scene.viewport, false, changed);
    }
    long long drawn = 0;
    for (auto _ : state) {
        state.SetIterationTime(TimeFrameAfterRest(true, [&] {
            World::Get().Frame(1.0f / 60);
            drawn += RenderWorldChangedRegions(scene.renderer, scene.viewport, false, changed) != 0;
            SDL_RenderFlush(scene.renderer);
        }));
    }
    state.counters["drawn/frame"] = double(drawn) / double(state.iterations());
}
BENCHMARK(BM_PausedFrameInWindow)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// Level 1 played by the bot in a window that redraws what changed: aiming, shots in flight, pops
// and falls, then the end of the game (the board emptied, the win menu growing in over fireworks).
// 1200 frames, each (logic and drawing) timed on its own; the counters give the mean, the 99th
// percentile and the slowest frame of play, against a 4 ms budget, and the slowest after it.
// Arg 1 sleeps 16 ms before each frame, as a window does (cold caches).
void BM_PlayedFramesInWindow(benchmark::State& state) {
    const bool cold = state.range(0) == 1;
    Resources::SetRoot(BP_SOURCE_ASSETS);
    Files::SetPersistentDataPath("/tmp/bubblepaws-bench-data");
    World::Get().Reset();
    SDL_Surface* surface = GameSurface();
    LaunchOptions launch;
    launch.level = 1;
    launch.autoplay = true;
    RegisterGameScenes(launch);
    SceneManager::LoadSceneImmediately(StartSceneName(launch));
    SDL_Renderer* renderer = CreateSurfaceRenderer(surface);
    const SDL_Rect viewport{0, 0, 540, 960};
    std::vector<SDL_Rect> changed;
    auto inPlay = [] {
        const GameplayController* game = GameplayController::Instance;
        return game && game->gameStarted && !game->gameEnded;
    };
    // The opening (board scrolling in, pictures rasterised for the first time) is not play.
    for (int i = 0; i < 600 && !inPlay(); ++i) {
        World::Get().Frame(1.0f / 60);
        RenderWorldChangedRegions(renderer, viewport, false, changed);
    }
    std::vector<double> play, after;
    for (auto _ : state) {
        for (int i = 0; i < 1200; ++i) {
            bool playing = inPlay();
            double us = 1e6 * TimeFrameAfterRest(cold, [&] {
                            World::Get().Frame(1.0f / 60);
                            RenderWorldChangedRegions(renderer, viewport, false, changed);
                            SDL_RenderFlush(renderer);
                        });
            (playing ? play : after).push_back(us);
        }
    }
    std::sort(play.begin(), play.end());
    std::sort(after.begin(), after.end());
    double sum = 0;
    for (double m : play) sum += m;
    if (!play.empty()) {
        state.counters["play_frames"] = double(play.size());
        state.counters["play_mean_us"] = sum / double(play.size());
        state.counters["play_p99_us"] = play[play.size() * 99 / 100];
        state.counters["play_max_us"] = play.back();
        state.counters["play_over_4ms"] =
            double(std::count_if(play.begin(), play.end(), [](double m) { return m > 4000; }));
    }
    if (!after.empty()) state.counters["end_max_us"] = after.back();
    ReleaseRenderCaches();
    DestroySurfaceRenderer(renderer);
    SDL_FreeSurface(surface);
    World::Get().Reset();
    Screen::bottomBand = 0;
}
BENCHMARK(BM_PlayedFramesInWindow)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("cold")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
