// One frame of level 1 as the player sees it at rest (board, cat, launcher, HUD, background),
// drawn with the software renderer onto a 540x960 surface.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "data/GlobalData.h"
#include "platform/Files.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrameRenderer.h"
#include "scenes/GameLaunch.h"

namespace {

// Level 1 in a 540 x 960 picture, after the board has loaded and the opening scroll has ended, as
// a player waiting to aim sees it; and a software renderer on a surface of that size.
struct LevelOneAtRest {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect viewport{0, 0, 540, 960};

    LevelOneAtRest() {
        Resources::SetRoot(BP_SOURCE_ASSETS);
        Files::SetPersistentDataPath("/tmp/bubblepaws-bench-data");
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        LaunchOptions launch;
        launch.level = 1;
        RegisterGameScenes(launch);
        SceneManager::LoadSceneImmediately(StartSceneName(launch));
        for (int i = 0; i < 300; ++i) World::Get().Frame(1.0f / 60);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = CreateSurfaceRenderer(surface);
    }
    ~LevelOneAtRest() {
        ReleaseRenderCaches();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        World::Get().Reset();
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
// every changed frame whole.
void BM_IdleFrameInWindow(benchmark::State& state) {
    LevelOneAtRest scene;
    SDL_Renderer* renderer = scene.renderer;
    const SDL_Rect viewport = scene.viewport;
    const bool partial = state.range(0) == 1;
    std::vector<SDL_Rect> changed;
    RenderWorldChangedRegions(renderer, viewport, true, changed);
    long long pixels = 0;
    for (auto _ : state) {
        World::Get().Frame(1.0f / 60);
        if (partial) {
            RenderWorldChangedRegions(renderer, viewport, false, changed);
            for (const SDL_Rect& r : changed) pixels += (long long)r.w * r.h;
        } else {
            RenderWorldIfChanged(renderer, viewport, false);
        }
        SDL_RenderFlush(renderer);
    }
    if (partial) state.counters["pixels/frame"] = double(pixels) / double(state.iterations());
}
BENCHMARK(BM_IdleFrameInWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
