// The level-select map with all 120 buttons filled, at 540x960: one frame of its logic idle and
// while it glides, and one frame drawn with the software renderer while it scrolls (which must
// make no textures once the first frame has made them).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "WindowPace.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrameRenderer.h"
#include "scenes/GameLaunch.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SceneNames.h"

namespace {

LevelSelectController* OpenMap() {
    Resources::SetRoot(BP_SOURCE_ASSETS);
    Files::SetPersistentDataPath("/tmp/bubblepaws-bench-data");
    World::Get().Reset();
    Screen::width = 540;
    Screen::height = 960;
    RegisterGameScenes(LaunchOptions{});
    SceneManager::LoadSceneImmediately(SceneNames::LevelSelect);
    // Past the setup, the icon's placement and the fade-in.
    for (int i = 0; i < 150; ++i) World::Get().Frame(1.0f / 60);
    GameObject* o = GameObject::Find("LevelSelectController");
    return o ? o->GetComponent<LevelSelectController>() : nullptr;
}

void BM_MapLogicFrame(benchmark::State& state) {
    LevelSelectController* map = OpenMap();
    if (!map || !map->FinishedSetup) {
        state.SkipWithError("the map did not open");
        return;
    }
    const bool gliding = state.range(0) == 1;
    const bool cold = state.range(1) == 1;
    for (auto _ : state) {
        // A fling that never runs out: the content moves every frame.
        if (gliding) {
            float y = map->rt->anchoredPosition.y;
            if (y < -5000 || y > -100) map->rt->anchoredPosition = {0, -2500};
            map->sr->velocity = {0, -1200};
        }
        state.SetIterationTime(TimeFrameAfterRest(cold, [] { World::Get().Frame(1.0f / 60); }));
    }
    World::Get().Reset();
}
BENCHMARK(BM_MapLogicFrame)
    ->Args({0, 0})
    ->Args({1, 0})
    ->ArgNames({"gliding", "cold"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
// The second argument 1 sleeps 16 ms before each frame, as a window does (cold caches); the
// iterations are fixed, since the time asked for counts the frames alone.
BENCHMARK(BM_MapLogicFrame)
    ->Args({0, 1})
    ->ArgNames({"gliding", "cold"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

void BM_DrawMapFrameWhileScrolling(benchmark::State& state) {
    LevelSelectController* map = OpenMap();
    if (!map) {
        state.SkipWithError("the map did not open");
        return;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = CreateSurfaceRenderer(surface);
    SDL_Rect viewport{0, 0, 540, 960};
    // The first frames rasterise every picture once, at the size it keeps.
    for (int i = 0; i < 5; ++i) {
        World::Get().Frame(1.0f / 60);
        RenderWorld(renderer, viewport);
    }
    size_t before = TexturesBuiltForRenderer();
    float y = 0;
    for (auto _ : state) {
        y -= 37;
        if (y < LevelSelectController::CONTENT_LOWEST_Y) y = 0;
        map->rt->anchoredPosition = {0, y};
        state.PauseTiming();
        World::Get().Frame(1.0f / 60);
        state.ResumeTiming();
        RenderWorld(renderer, viewport);
        SDL_RenderFlush(renderer);
    }
    state.counters["textures built"] = double(TexturesBuiltForRenderer() - before);
    ReleaseRenderCaches();
    DestroySurfaceRenderer(renderer);
    SDL_FreeSurface(surface);
    World::Get().Reset();
}
BENCHMARK(BM_DrawMapFrameWhileScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
