// The small decoration, layout and diagnostic components, each on a bare object.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody2D.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "scenes/FPSDisplay.h"
#include "scenes/FallingStars.h"
#include "scenes/GameSceneRandomizeControl.h"
#include "scenes/LayerRender.h"
#include "scenes/MeshAnimationAdapter.h"
#include "scenes/MultiResolution.h"
#include "scenes/MyUtilities.h"
#include "scenes/ParallaxScrolling.h"
#include "scenes/StarParticle.h"

namespace {

// Each test starts from an empty world and runs its components through the real frame loop, so
// start-up and per-frame updates happen in the order a scene gives them. The screen size is static
// and outlives a test. TearDown puts back 540 x 960 because one test changes it and others work
// out pixels from it.
class VisualSupportTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override {
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
    }
    // The frame time is the caller's choice, so a test can fake a slow frame or an exact rate: ten
    // frames of 1/20 make half a second without any real waiting.
    static void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) World::Get().Frame(dt);
    }
    // The canvas is stretched so that the child has a full-screen parent rectangle to be placed
    // in. Every call makes its own canvas.
    static GameObject* UiObject(const char* name) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        GameObject* o = GameObject::Create(name, &canvas->transform());
        o->AddComponent<RectTransform>();
        return o;
    }
};

// A step is the velocity divided by the target frame rate, not multiplied by the time the frame
// took: -60 / 60 moves x by -1 even when the frame lasts 1/20 s. In this default mode
// VerticalLimit bounds x, and y is left alone.
TEST_F(VisualSupportTest, ParallaxDriftsAFixedStepAndWrapsAtItsLimit) {
    GameObject* cloud = UiObject("Cloud");
    auto* rect = cloud->GetComponent<RectTransform>();
    rect->anchoredPosition = {-497, 40};
    auto* drift = cloud->AddComponent<ParallaxScrolling>();
    drift->Velocity = {-60, 0};
    drift->VerticalLimit = {-500, 500};
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -498);
    Frames(1, 1.0f / 20);  // a slow frame moves it no further than a quick one
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -499);
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -500);  // not below yet
    Frames(1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 500);  // dropped below -500: jumps to the far end
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 40);
    // A loop paced to 20 frames a second (the browser's at rest) steps three times as far.
    Time::targetFrameRate = 20;
    // The step is now -60 / 20 = -3, which takes x from 500 to 497. The target rate is static, so
    // it goes back to 60 straight after this frame.
    Frames(1, 1.0f / 20);
    Time::targetFrameRate = 60;
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 497);
}

TEST_F(VisualSupportTest, ParallaxWithoutWrapKeepsYWithinItsLimitsAndMovesWorldObjects) {
    // Step works out the next position from the one it is given, so it can be called on a
    // component that belongs to no object.
    ParallaxScrolling drift;
    drift.VerticalParallax = false;
    drift.Velocity = {30, -120};
    drift.HorizontalLimit = {-10, 10};
    EXPECT_EQ(drift.Step({0, 0}), Vector2(0.5f, -2));
    // With VerticalParallax off, HorizontalLimit bounds y and holds it there instead of wrapping:
    // -9 - 2 = -11 becomes -10, and further down 9 + 2 = 11 becomes 10.
    EXPECT_EQ(drift.Step({0, -9}), Vector2(0.5f, -10));  // held at the lower limit
    drift.Velocity = {0, 120};
    EXPECT_EQ(drift.Step({3, 9}), Vector2(3, 10));

    // Without a rectangle it moves the local position (a world cloud behind the board).
    GameObject* cloud = GameObject::Create("WorldCloud");
    cloud->transform().setLocalPosition({2.9f, 1, 5});
    auto* world = cloud->AddComponent<ParallaxScrolling>();
    world->Velocity = {6, 0};
    world->VerticalLimit = {-3, 3};
    // At 6 / 60 = 0.1 a frame, the first frame reaches the limit of 3 and the second passes it, so
    // x jumps to -3. A wrap on merely touching the limit would already have moved on to -2.9 here.
    Frames(2);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().x, -3);
    EXPECT_FLOAT_EQ(cloud->transform().localPosition().z, 5);
}

// One frame moves the cloud 0.001 units, or 0.12 pixels. The exact position therefore has to be
// kept apart from the rounded one shown: if each step began from the rounded value, it would round
// back to the same pixel and the cloud would never move.
TEST_F(VisualSupportTest, SlowWorldDriftIsShownOnWholePixelsSoItRedrawsRarely) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<Camera>()->orthographicSize = 4;  // 960 pixels high: 1/120 unit each
    GameObject* cloud = GameObject::Create("Cloud", &cameraObject->transform());
    cloud->transform().setLocalPosition({0.3f, 1, 9});
    auto* drift = cloud->AddComponent<ParallaxScrolling>();
    drift->Velocity = {0.06f, 0};  // 7.2 pixels a second
    drift->VerticalLimit = {-3, 3};
    std::set<float> shown;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        float x = cloud->transform().localPosition().x;
        EXPECT_NEAR(x * 120, std::round(x * 120), 1e-3) << "frame " << frame;
        shown.insert(x);
    }
    // The cloud goes from pixel 36 (0.3 x 120) to 43.2, shown as 43, which makes 8 different
    // positions. The bounds allow one either way for rounding.
    EXPECT_GE(shown.size(), 7u);  // it does move: 0.06 units, about 7 pixels, in a second
    EXPECT_LE(shown.size(), 9u);  // but the picture changes only when a pixel is crossed
    EXPECT_NEAR(cloud->transform().localPosition().x, 0.36f, 1.0f / 120);
}

TEST_F(VisualSupportTest, MultiResolutionStretchesOnlyXToTheScreenShape) {
    struct Case {
        int width, height;
        float baseRatio, percentScale;
    };
    // baseRatio is the width a 480 x 800 layout would have at this screen height, and percentScale
    // is the real width over it: 1280 x 0.6 = 768 and 720 / 768 = 0.9375. At 480 x 800 itself the
    // scale stays 1.
    for (Case c : {Case{720, 1280, 768, 0.9375f}, Case{1080, 1920, 1152, 0.9375f}, Case{480, 800, 480, 1}}) {
        World::Get().Reset();
        Screen::width = c.width;
        Screen::height = c.height;
        GameObject* o = GameObject::Create("Layout");
        o->transform().setLocalScale({2, 3, 1});
        auto* layout = o->AddComponent<MultiResolution>();
        Frames(1);
        EXPECT_FLOAT_EQ(layout->baseRatio, c.baseRatio) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layout->percentScale, c.percentScale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(o->transform().localScale().x, 2 * c.percentScale);
        EXPECT_FLOAT_EQ(o->transform().localScale().y, 3);
        // A second application would compound, taking x from 1.875 to about 1.76.
        Frames(1);  // once, at start
        EXPECT_FLOAT_EQ(o->transform().localScale().x, 2 * c.percentScale);
    }
}

TEST_F(VisualSupportTest, FpsReadoutAveragesEveryHalfSecondAndColoursByRate) {
    struct Case {
        float fps;
        const char* text;
        Color color;
    };
    for (Case c :
         {Case{60, "60.00 FPS", FPSDisplay::ColorFor(60)}, Case{20, "20.00 FPS", FPSDisplay::ColorFor(20)},
          Case{8, "8.00 FPS", FPSDisplay::ColorFor(8)}}) {
        World::Get().Reset();
        GameObject* o = UiObject("Readout");
        auto* text = o->AddComponent<Text>();
        o->AddComponent<FPSDisplay>();
        // Frames in half a second: 30, 10 and 4 for the three rates. One frame fewer must leave
        // the text empty.
        int halfSecond = int(c.fps / 2);
        Frames(halfSecond - 1, 1 / c.fps);
        EXPECT_EQ(text->text, "") << c.fps;  // not before the interval is over
        Frames(1, 1 / c.fps);
        EXPECT_EQ(text->text, c.text);
        EXPECT_EQ(text->color, c.color);
        // Cleared so that the next check can pass only if the readout is written again, not
        // because the old text is still there.
        text->text = "";
        Frames(halfSecond, 1 / c.fps);
        EXPECT_EQ(text->text, c.text) << "again every half second";
    }
    EXPECT_EQ(FPSDisplay::ColorFor(60), Color::FromRGB(0x34c759));     // green
    EXPECT_EQ(FPSDisplay::ColorFor(29.9f), Color::FromRGB(0xffd60a));  // yellow below 30
    EXPECT_EQ(FPSDisplay::ColorFor(9.9f), Color::FromRGB(0xff3b30));   // red below 10
    EXPECT_EQ(FPSDisplay::Format(59.944f), "59.94 FPS");
}

TEST_F(VisualSupportTest, FpsOverlaySwitchesWithF3AndKeepsCountingInAPause) {
    FPSDisplay* fps = FPSDisplay::AddOverlay(false);
    Frames(1);
    EXPECT_FALSE(fps->shown());
    World::Get().SetInputHook([] { Input::KeyDown(KeyCode::F3); });  // pressed during the next frame
    Frames(1);
    // The hook would press F3 again in every later frame, so it is removed after one.
    World::Get().SetInputHook(nullptr);
    EXPECT_TRUE(fps->shown());
    EXPECT_EQ(FPSDisplay::AddOverlay(false), fps);  // one overlay, over every scene
    // With the time scale at 0 game time stands still, so the readout has to count unscaled time.
    // 31 frames at 1/60 s cover its half-second interval.
    Time::timeScale = 0;
    Frames(31);
    auto* text = fps->gameObject()->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "60.00 FPS");
}

TEST_F(VisualSupportTest, StarParticleSizeAndMassFollowItsDrawAndItStartsAgainAfterFalling) {
    GameObject* star = UiObject("Star");
    auto* body = star->AddComponent<Rigidbody2D>();
    auto* particle = star->AddComponent<StarParticle>();
    Frames(1);
    auto* rect = star->GetComponent<RectTransform>();
    // Passing the draw in fixes the mass and the size. The starting height is still random, so it
    // is only checked to lie from 200 up to 300.
    particle->Reset(0.37f);
    EXPECT_FLOAT_EQ(body->mass(), 0.315f);
    EXPECT_EQ(rect->sizeDelta, Vector2(18, 18));
    EXPECT_GE(rect->anchoredPosition.y, 200);
    EXPECT_LT(rect->anchoredPosition.y, 300);
    EXPECT_EQ(rect->anchoredPosition.x, 0);

    // It falls under gravity, and once below -800 it starts again at the top.
    float startY = rect->anchoredPosition.y;
    Frames(30);
    EXPECT_LT(rect->anchoredPosition.y, startY);
    star->transform().setLocalPosition({5, -801, 0});
    Frames(1);
    EXPECT_GE(rect->anchoredPosition.y, 200);
    EXPECT_LE(rect->sizeDelta.x, 50);
}

// The seed is set twice: the first game number is noted, then the stream is rewound. If any of the
// 900 picks drew from that stream, the number drawn at the end would differ from the noted one.
TEST_F(VisualSupportTest, RandomBackgroundPicksEachSpriteAboutEquallyWithoutTouchingTheGameStream) {
    Random::InitState(7);
    int firstGameDraw = Random::Range(0, 1000000);
    Random::InitState(7);
    int counts[3] = {};
    for (int i = 0; i < 900; ++i) {
        GameObject* o = GameObject::Create("Background");
        auto* renderer = o->AddComponent<SpriteRenderer>();
        renderer->sprite = Sprite::Named("bg_game", {4.6f, 8.2f});
        // Declared outside the scope because the component wakes, and makes its choice, when the
        // scope closes; the checks come after that.
        GameSceneRandomizeControl* pick = nullptr;
        {
            World::BuildScope scope;  // the scene sets the fields before the component wakes
            pick = o->AddComponent<GameSceneRandomizeControl>();
            pick->spriteRendererBackground = renderer;
            pick->spriteBackground = {Sprite::Named("bg_a"), Sprite::Named("bg_b"), Sprite::Named("bg_c")};
        }
        ASSERT_GE(pick->chosen(), 0);
        ++counts[pick->chosen()];
        EXPECT_EQ(renderer->sprite.name, pick->spriteBackground[size_t(pick->chosen())].name);
        // Only the picture changes. The new sprite takes over the size of the one it replaces, so
        // the background still covers the same area.
        EXPECT_EQ(renderer->sprite.size, Vector2(4.6f, 8.2f));
        Destroy(o);
    }
    // An even pick gives 300 each. The standard deviation is about 14, so a margin of 60 is over
    // four of them and chance alone should hardly ever fail this.
    for (int c : counts) {
        EXPECT_GT(c, 240);
        EXPECT_LT(c, 360);
    }
    EXPECT_EQ(Random::Range(0, 1000000), firstGameDraw);
}

TEST_F(VisualSupportTest, LayerRenderAndMeshAdapterSetTheirRenderer) {
    GameObject* sprite = GameObject::Create("Glow");
    auto* renderer = sprite->AddComponent<SpriteRenderer>();
    sprite->AddComponent<LayerRender>();
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<TextMesh>();
    text->color = Color::FromRGB(0x123456);
    // Set after the component is added and still obeyed, so the order is applied no earlier than
    // the frame below. The sprite's LayerRender keeps its default, 20.
    label->AddComponent<LayerRender>()->sortingOrder = 7;
    auto* adapter = label->AddComponent<MeshAnimationAdapter>();
    GameObject::Create("Nothing")->AddComponent<LayerRender>();  // no renderer: nothing happens
    Frames(1);
    EXPECT_EQ(renderer->sortingOrder, 20);
    EXPECT_EQ(text->sortingOrder, 7);
    EXPECT_EQ(adapter->color, Color::FromRGB(0x123456));  // starts from the text's colour
    // After taking its first colour from the text, the adapter works the other way: its own
    // colour, alpha included, is written to the text.
    adapter->color = Color::FromRGB(0xff0000, 0.5f);
    Frames(1);
    EXPECT_EQ(text->color, Color::FromRGB(0xff0000, 0.5f));
}

TEST(MyUtilitiesTest, ParseTextReadsTabSeparatedRowsAndReportsShortLines) {
    Debug::Capture log;
    auto grid = MyUtilities::ParseText("1\t2\t3\r\n4\tx", 3);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0], (std::vector<int>{1, 2, 3}));
    // A field that is not a number reads as -1 and a missing one as 0. The line has both, yet is
    // reported once.
    EXPECT_EQ(grid[1], (std::vector<int>{4, -1, 0}));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "Misforned input on line 2");

    log.clear();
    grid = MyUtilities::ParseText("\n\n7\t8\t9\t10\n", 3);  // empty lines dropped; extra field ignored
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0], (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(log.contains("Misforned input on line 1"));
    EXPECT_TRUE(MyUtilities::ParseFile("no/such/table.txt", 3).empty());
}

TEST(MyUtilitiesTest, ErrorImageIsExactlyThePlaceholder) {
    Texture2D placeholder = Texture2D::ErrorPlaceholder();
    EXPECT_TRUE(MyUtilities::isErrorImage(&placeholder));
    EXPECT_FALSE(MyUtilities::isErrorImage(nullptr));
    // Each call changes one property of a fresh copy, so every check shows that this property
    // alone is enough to stop the image counting as the placeholder.
    auto differs = [&](auto change) {
        Texture2D t = placeholder;
        change(t);
        return !MyUtilities::isErrorImage(&t);
    };
    EXPECT_TRUE(differs([](Texture2D& t) { t.name = "bubble_1"; }));
    EXPECT_TRUE(differs([](Texture2D& t) { t.width = 16; }));
    EXPECT_TRUE(differs([](Texture2D& t) { t.filterMode = Texture2D::FilterMode::Point; }));
    EXPECT_TRUE(differs([](Texture2D& t) { t.anisoLevel = 2; }));
    EXPECT_TRUE(differs([](Texture2D& t) { t.wrapMode = Texture2D::WrapMode::Clamp; }));
    EXPECT_TRUE(differs([](Texture2D& t) { t.mipMapBias = 0.5f; }));
}

}  // namespace

namespace {
// This test does not use the fixture, so it resets the world itself at both ends.
TEST(StarShowerTest, StarsFallAcrossTheWidthAndStartAgainAboveTheScreen) {
    World::Get().Reset();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    GameObject* shower = FallingStars::MakeShower(canvas, 5);
    std::vector<StarParticle*> stars;
    shower->GetComponentsInChildren(stars);
    ASSERT_EQ(stars.size(), 5u);
    World::Get().Frame(1.0f / 60);
    std::vector<float> startY, startX;
    for (StarParticle* s : stars) {
        // The column is taken from the rectangle on screen, so it is compared in pixels however
        // the star is anchored.
        Rect r = s->GetComponent<RectTransform>()->screenRect();
        startX.push_back(r.x + r.width / 2);
        startY.push_back(s->GetComponent<RectTransform>()->anchoredPosition.y);
    }
    for (int i = 0; i < 90; ++i) World::Get().Frame(1.0f / 60);
    for (size_t i = 0; i < stars.size(); ++i) {
        float y = stars[i]->GetComponent<RectTransform>()->anchoredPosition.y;
        EXPECT_LT(y, startY[i] - 100) << "star " << i << " falls";
        if (i > 0) {
            EXPECT_GT(startX[i], startX[i - 1] + 50) << "columns spread over the width";
        }
    }
    // Long enough for every star to pass the limit at least once: all are still in the shower.
    for (int i = 0; i < 600; ++i) World::Get().Frame(1.0f / 60);
    // The 60 units of slack allow for a star that has just dropped past the limit and has not yet
    // been sent back up.
    for (StarParticle* s : stars)
        EXPECT_GE(s->GetComponent<RectTransform>()->anchoredPosition.y, StarParticle::FALL_LIMIT - 60);
    World::Get().Reset();
}
}  // namespace
