// Scrolling the map only moves pictures made once: once the first frames have made them, no
// frame makes a texture.
#include <SDL.h>
#include <gtest/gtest.h>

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

TEST(LevelMapDrawing, ScrollingTheWholeMapMakesNoNewTextures) {
    Resources::SetRoot(BP_SOURCE_ASSETS);
    World::Get().Reset();
    Screen::width = 540;
    Screen::height = 960;
    RegisterGameScenes(LaunchOptions{});
    SceneManager::LoadSceneImmediately(SceneNames::LevelSelect);
    for (int i = 0; i < 150; ++i) World::Get().Frame(1.0f / 60);
    GameObject* o = GameObject::Find("LevelSelectController");
    ASSERT_NE(o, nullptr);
    auto* map = o->GetComponent<LevelSelectController>();
    ASSERT_TRUE(map->FinishedSetup);

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = CreateSurfaceRenderer(surface);
    SDL_Rect viewport{0, 0, 540, 960};
    // A picture drawn at the same size a few frames running gets a texture of its own size.
    for (int i = 0; i < 5; ++i) {
        World::Get().Frame(1.0f / 60);
        RenderWorld(renderer, viewport);
    }
    size_t built = TexturesBuiltForRenderer();
    EXPECT_GT(built, 0u);
    // A fling from the bottom to the top and back, one frame at a time.
    for (float y = 0; y >= LevelSelectController::CONTENT_LOWEST_Y; y -= 90) {
        map->rt->anchoredPosition = {0, y};
        World::Get().Frame(1.0f / 60);
        RenderWorld(renderer, viewport);
    }
    for (int i = 0; i < 60; ++i) {
        map->sr->velocity = {0, 2000};
        World::Get().Frame(1.0f / 60);
        RenderWorld(renderer, viewport);
    }
    EXPECT_EQ(TexturesBuiltForRenderer(), built);
    ReleaseRenderCaches();
    DestroySurfaceRenderer(renderer);
    SDL_FreeSurface(surface);
    World::Get().Reset();
}
