// A screen on which nothing changes costs no drawing work at all (no draw list is even built), and
// every kind of change that shows is still seen: a change the counter missed would leave the old
// picture on screen.
#include "platform/DrawChanges.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrameRenderer.h"

namespace {

// World, Screen and Time are global, so each test starts from a reset world and builds one small
// scene drawn into an in-memory surface. The pointers below are handles into that world; only the
// surface and the renderer are freed here.
class DrawChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        Screen::bottomBand = 0;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = CreateSurfaceRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 4;
        parent = GameObject::Create("Parent");
        square = AddSprite("builtin/square", {-1, 1, 0}, parent);
        // The disc's centre lies 0.1 from the square's on each axis, with both 0.6 wide, so the
        // two overlap. Without an overlap a new sorting order would have nothing to alter on
        // screen.
        disc = AddSprite("builtin/circle", {-0.9f, 1.1f, 0}, nullptr);
        label = GameObject::Create("Label")->AddComponent<TextMesh>();
        label->text = "Level 1";
        label->gameObject()->transform().setLocalPosition({1, -2, 0});

        auto* canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<RectTransform>()->Stretch();
        auto* panel = GameObject::Create("Panel", &canvasObject->transform());
        panelRect = panel->AddComponent<RectTransform>();
        panelRect->anchoredPosition = Vector2{0, -500};
        panelRect->sizeDelta = Vector2{400, 200};
        panelImage = panel->AddComponent<Image>();
        panelImage->color = Color::FromRGB(0x3060a0);
        button = panel->AddComponent<Button>();
        auto* caption = GameObject::Create("Caption", &panel->transform());
        caption->AddComponent<RectTransform>()->Stretch();
        captionText = caption->AddComponent<Text>();
        captionText->text = "Play";
    }
    // Runs even when an ASSERT ended SetUp early, hence the null checks. The render caches go
    // before the renderer because SDL textures die with the renderer that made them, and the
    // surface goes last because the renderer draws into it. Screen is put back since some cases
    // change it.
    void TearDown() override {
        World::Get().Reset();
        ReleaseRenderCaches();
        if (renderer) DestroySurfaceRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        Screen::width = 540;
        Screen::height = 960;
        Screen::bottomBand = 0;
    }

    // The position is local to the given parent; with no parent the object is a root and the
    // position is in world space.
    SpriteRenderer* AddSprite(const std::string& name, Vector3 at, GameObject* under) {
        auto* o = GameObject::Create(name, under ? &under->transform() : nullptr);
        o->transform().setLocalPosition(at);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Named(name, {0.6f, 0.6f});
        sr->color = Color::FromRGB(0xe0a030);
        return sr;
    }
    // Stands for one frame: the frame counter moves on first, so two calls never count as the same
    // frame. A result of 0 means nothing was redrawn.
    int Draw() {
        ++Time::frameCount;
        std::vector<SDL_Rect> changed;
        return RenderWorldChangedRegions(renderer, viewport, false, changed);
    }
    // Draws until a frame finds nothing to redraw (the caches settle a frame after a change).
    void Settle() {
        // Draws at most four times and stops at the first 0: results of 2, 1, 0 take three draws.
        // Giving up after four is no failure here, so it is up to the caller to check that the
        // screen really is idle.
        for (int i = 0; i < 4 && Draw() != 0;) ++i;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect viewport{0, 0, 540, 960};
    Camera* camera = nullptr;
    GameObject* parent = nullptr;
    SpriteRenderer* square = nullptr;
    SpriteRenderer* disc = nullptr;
    TextMesh* label = nullptr;
    Canvas* canvas = nullptr;
    RectTransform* panelRect = nullptr;
    Image* panelImage = nullptr;
    Button* button = nullptr;
    Text* captionText = nullptr;
};

TEST_F(DrawChangesTest, AnUnchangedScreenBuildsNothingAndEveryVisibleChangeIsRedrawn) {
    Settle();
    // Draws made while settling have already raised this counter, so only the difference from this
    // reading means anything.
    const size_t before = DrawListsBuiltForRenderer();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(DrawListsBuiltForRenderer(), before) << "idle frames built a draw list";

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    auto& t = square->gameObject()->transform();
    // Filled by the "a component added" case and used by "an object destroyed", so those two must
    // keep their order.
    SpriteRenderer* added = nullptr;
    // The cases run in order on one scene and nothing is undone between them. Each must therefore
    // differ visibly from what the earlier ones left: a flag can only be switched on after the
    // case that switched it off. The lambdas hold references to locals of this test.
    const std::vector<Case> cases = {
        {"position",
         [&] {
             t.setLocalPosition({-1.5f, 1, 0});
         }},
        {"rotation",
         [&] {
             t.setLocalEulerAngles({0, 0, 30});
         }},
        {"scale",
         [&] {
             t.setLocalScale({1.5f, 1, 1});
         }},
        {"a parent's position",
         [&] {
             parent->transform().setLocalPosition({0.5f, 0, 0});
         }},
        {"re-parenting", [&] { square->transform().SetParent(nullptr, false); }},
        {"sprite",
         [&] {
             square->sprite = Sprite::Named("builtin/ring", {0.6f, 0.6f});
         }},
        {"sprite size",
         [&] {
             // The same ring as in the case before, with only the width going from 0.6 to 0.9, so
             // a comparison by sprite name alone would miss it.
             square->sprite = Sprite::Named("builtin/ring", {0.9f, 0.6f});
         }},
        {"colour", [&] { square->color = Color::FromRGB(0x20c040); }},
        {"material colour", [&] { square->materialColor = Color::White().WithAlpha(0.5f); }},
        {"sorting order", [&] { disc->sortingOrder = -1; }},
        {"world text", [&] { label->text = "Level 2"; }},
        {"world text colour", [&] { label->color = Color::FromRGB(0xff0000); }},
        {"world text size", [&] { label->fontSize = 0.8f; }},
        {"active flag off", [&] { disc->gameObject()->SetActive(false); }},
        {"active flag on", [&] { disc->gameObject()->SetActive(true); }},
        {"a parent's active flag", [&] { canvas->gameObject()->SetActive(false); }},
        {"a parent's active flag back", [&] { canvas->gameObject()->SetActive(true); }},
        {"enabled flag", [&] { disc->setEnabled(false); }},
        {"a component added",
         [&] {
             added = AddSprite("builtin/dot", {1, 1, 0}, nullptr);
         }},
        {"an object destroyed", [&] { DestroyImmediate(added->gameObject()); }},
        {"UI text", [&] { captionText->text = "Again"; }},
        {"UI text bold", [&] { captionText->bold = true; }},
        {"UI image colour", [&] { panelImage->color = Color::FromRGB(0x802020); }},
        {"UI image fill",
         [&] {
             // Type and amount change together as one case, so it does not tell which of the two
             // writes was noticed.
             panelImage->type = Image::Type::Filled;
             panelImage->setFillAmount(0.5f);
         }},
        {"UI position",
         [&] {
             panelRect->anchoredPosition = Vector2{0, -300};
         }},
        {"UI size",
         [&] {
             panelRect->sizeDelta = Vector2{300, 200};
         }},
        {"UI anchors",
         [&] {
             panelRect->anchorMin = Vector2{0.4f, 0.5f};
         }},
        {"button pressed", [&] { button->SetPressed(true); }},
        {"button disabled", [&] { button->interactable = false; }},
        {"canvas scale",
         [&] {
             // Width and height agree on the new scale: 540 / 720 and 960 / 1280 are both 0.75
             // pixels per canvas unit.
             canvas->referenceResolution = Vector2{720, 1280};
         }},
        {"camera size", [&] { camera->orthographicSize = 5; }},
        {"camera background", [&] { camera->backgroundColor = Color::FromRGB(0x101010); }},
        {"camera position",
         [&] {
             camera->transform().setLocalPosition({0.25f, 0, 0});
         }},
        {"banner band", [&] { Screen::bottomBand = 40; }},
        {"window resize",
         [&] {
             // The smaller picture keeps the 9:16 shape and still fits the 540 x 960 surface,
             // centred: 45 + 450 + 45 = 540 and 80 + 800 + 80 = 960. Later draws use the new
             // viewport, which makes this a good case to keep last.
             Screen::width = 450;
             Screen::height = 800;
             viewport = {45, 80, 450, 800};
         }},
    };
    for (const Case& c : cases) {
        // Settling first uses up what the previous case left to redraw, so a non-zero result below
        // can only come from this case's change. The counter is read after it because settling may
        // build lists too.
        Settle();
        const size_t built = DrawListsBuiltForRenderer();
        c.change();
        EXPECT_NE(Draw(), 0) << c.what << " was not redrawn";
        EXPECT_GT(DrawListsBuiltForRenderer(), built) << c.what;
    }
}

TEST_F(DrawChangesTest, WritingTheValueAFieldHoldsIsNoChange) {
    Settle();
    // The counter itself is compared as well as the drawing: a needless increase would cost a list
    // on every frame in which game code writes the same value again.
    const uint64_t count = DrawChanges::count;
    square->transform().setLocalPosition(square->transform().localPosition());
    square->color = square->color.get();
    label->text = std::string(label->text);
    panelRect->anchoredPosition = panelRect->anchoredPosition.get();
    disc->gameObject()->SetActive(true);
    EXPECT_EQ(DrawChanges::count, count);
    EXPECT_EQ(Draw(), 0);
}

TEST_F(DrawChangesTest, AnAnimationFrameIsRedrawnAndItsEndLeavesTheScreenIdle) {
    AnimationClip clip;
    // The slide covers 2 units in 0.5 s, about 0.07 units per frame at 60 frames a second, so each
    // of the ten frames checked below (0.17 s in all) shows a new position.
    clip.Position("", {{0, {-1, 1, 0}}, {0.5f, {1, 1, 0}}});
    auto* animation = square->gameObject()->AddComponent<Animation>();
    animation->AddClip("slide", clip);
    animation->Play("slide");
    // Draw moves only the frame counter and never runs a world frame, so the animation does not
    // advance while the caches settle.
    Settle();
    for (int frame = 0; frame < 10; ++frame) {
        World::Get().Frame(1 / 60.f);
        EXPECT_NE(Draw(), 0) << "frame " << frame << " of the animation";
    }
    // Together with the ten frames above this makes 50 frames, or 0.83 s, well past the clip's 0.5
    // s end.
    for (int frame = 0; frame < 40; ++frame) World::Get().Frame(1 / 60.f);
    Settle();
    const size_t built = DrawListsBuiltForRenderer();
    World::Get().Frame(1 / 60.f);
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(DrawListsBuiltForRenderer(), built) << "a finished animation keeps the screen busy";
}

// The whole-picture way (GPU renderers) skips unchanged frames the same way.
TEST_F(DrawChangesTest, WholePictureDrawingSkipsUnchangedFramesWithoutBuildingAList) {
    // These first frames may or may not draw, so their results are not checked; they only bring
    // the picture up to date.
    for (int i = 0; i < 3; ++i) {
        ++Time::frameCount;
        RenderWorldIfChanged(renderer, viewport, false);
    }
    const size_t built = DrawListsBuiltForRenderer();
    ++Time::frameCount;
    EXPECT_FALSE(RenderWorldIfChanged(renderer, viewport, false));
    EXPECT_EQ(DrawListsBuiltForRenderer(), built);
    label->text = "Level 3";
    ++Time::frameCount;
    EXPECT_TRUE(RenderWorldIfChanged(renderer, viewport, false));
    ++Time::frameCount;
    EXPECT_TRUE(RenderWorldIfChanged(renderer, viewport, true)) << "a forced frame is always drawn";
}

}  // namespace
