// One frame of a busy game screen (150 sprites, 10 world texts, a few UI images and labels)
// drawn with the software renderer on a 540x960 surface, and the cost of gathering it alone.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/RenderList.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrameRenderer.h"

namespace {

// Both benchmarks start here, and every position, angle and colour comes from the loop index, so
// each run measures the same scene. The world is emptied first, so nothing from an earlier
// benchmark is counted.
void BuildScene() {
    World::Get().Reset();
    Screen::width = 540;
    Screen::height = 960;
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->orthographicSize = 4;
    const char* shapes[] = {"builtin/circle", "builtin/ring", "builtin/dot", "builtin/square"};
    const Color colours[] = {Color::FromRGB(0xe74c3c), Color::FromRGB(0x3498db), Color::FromRGB(0x2ecc71),
                             Color::FromRGB(0xf1c40f), Color::FromRGB(0x9b59b6), Color::FromRGB(0xe67e22)};
    // A bubble cluster: 15 rows of 10, every fifth one turned a little.
    for (int i = 0; i < 150; ++i) {
        // Odd rows shift right by 0.22, half the 0.44 column step, so the rows interlock. Bubble
        // 37 is row 3, column 7: x is -2 + 3.08 + 0.22 = 1.30 and y is 3.6 - 1.2 = 2.4.
        int row = i / 10, col = i % 10;
        auto* o = GameObject::Create("Bubble");
        o->transform().setLocalPosition(
            {-2.0f + 0.44f * float(col) + (row % 2 ? 0.22f : 0.f), 3.6f - 0.4f * float(row), 0});
        // Bubble 10 turns by 15 * 3 = 45 degrees. Where i is also a multiple of 7, such as 35, the
        // angle is 0.
        if (i % 5 == 0) o->transform().setLocalEulerAngles({0, 0, 15.f * float(i % 7)});
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Named(shapes[i % 4], {0.44f, 0.44f});
        sr->color = colours[i % 6];
        // Three sorting orders alternate from one bubble to the next, so creation order is not
        // sorted order. Shape, colour and order together repeat every 12 bubbles.
        sr->sortingOrder = i % 3;
    }
    for (int i = 0; i < 10; ++i) {
        auto* o = GameObject::Create("Label");
        o->transform().setLocalPosition({-1.5f + 0.33f * float(i), -2.5f, 0});
        auto* tm = o->AddComponent<TextMesh>();
        // Ten different strings, "+20" to "+65", half of them bold.
        tm->text = "+" + std::to_string(20 + 5 * i);
        tm->fontSize = 0.3f;
        tm->bold = i % 2 == 0;
    }
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 4; ++i) {
        auto* o = GameObject::Create("Icon", &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.15f + 0.23f * float(i), 0.05f};
        rt->sizeDelta = {160, 160};
        auto* image = o->AddComponent<Image>();
        image->sprite = Sprite::Named(i % 2 ? "builtin/circle" : "builtin/ring");
        image->color = colours[i];
    }
    for (int i = 0; i < 2; ++i) {
        auto* o = GameObject::Create("Counter", &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.25f + 0.5f * float(i), 0.96f};
        rt->sizeDelta = {400, 80};
        auto* text = o->AddComponent<Text>();
        text->text = i ? "Score 12345" : "Moves 25";
        text->fontSize = 56;
    }
}

void BM_RenderFrameSoftware(benchmark::State& state) {
    BuildScene();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = CreateSurfaceRenderer(surface);
    if (!renderer) {
        // Returning here matters because the warm-up frame below would draw with a null renderer.
        state.SkipWithError("no software renderer");
        return;
    }
    RenderWorld(renderer, SDL_Rect{0, 0, 540, 960});  // first frame rasterises; measured frames reuse
    for (auto _ : state) {
        RenderWorld(renderer, SDL_Rect{0, 0, 540, 960});
        // SDL may queue draw commands, and presenting flushes them, so their cost falls inside the
        // timed iteration.
        SDL_RenderPresent(renderer);
    }
    // Teardown runs against the setup: first what drawing cached, then the renderer, and last the
    // surface it draws on.
    ReleaseRenderCaches();
    DestroySurfaceRenderer(renderer);
    SDL_FreeSurface(surface);
    World::Get().Reset();
}
BENCHMARK(BM_RenderFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_BuildRenderList(benchmark::State& state) {
    BuildScene();
    // One list serves all iterations, so this times rebuilding an existing list over an unchanged
    // world.
    RenderList list;
    for (auto _ : state) {
        list.Build();
        // Using the result keeps the compiler from dropping the work as unused.
        benchmark::DoNotOptimize(list.size());
    }
    World::Get().Reset();
}
BENCHMARK(BM_BuildRenderList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
