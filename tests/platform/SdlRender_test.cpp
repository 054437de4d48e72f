#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SdlFrameRenderer.h"
#include "platform/sdl/SvgDrawQueue.h"
#include "platform/sdl/SvgRasterizer.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

class SdlRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = CreateSurfaceRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        previousRoot = Resources::Root();
        assets = fs::temp_directory_path() / ("bp_render_assets_" + std::to_string(::getpid()));
        fs::create_directories(assets / "sprites");
        Resources::SetRoot(assets.string());
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 4;  // 120 px per world unit
        camera->backgroundColor = Color::FromRGB(0x202040);
    }
    void TearDown() override {
        World::Get().Reset();
        ReleaseRenderCaches();
        if (renderer) DestroySurfaceRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        Resources::SetRoot(previousRoot);
        std::error_code ec;
        fs::remove_all(assets, ec);
    }

    void WriteSprite(const std::string& name, const std::string& content) {
        std::ofstream(assets / "sprites" / (name + ".svg")) << content;
    }
    SpriteRenderer* AddSprite(const std::string& name, Vector3 at, Vector2 size, Color color, int order = 0) {
        auto* o = GameObject::Create(name);
        o->transform().setLocalPosition(at);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Named(name, size);
        sr->color = color;
        sr->sortingOrder = order;
        return sr;
    }
    // Pixel in SDL coordinates (origin top-left).
    Rgb At(int x, int y) const {
        auto* row = static_cast<const uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch);
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
    void Render() {
        RenderWorld(renderer, SDL_Rect{0, 0, 540, 960});
        SDL_RenderPresent(renderer);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    std::string previousRoot;
    fs::path assets;
};

void ExpectColour(Rgb got, Rgb want, int tolerance = 6) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(SdlRenderTest, SceneDrawsSpritesUiAndTextWhereTheyBelong) {
    // A red disc of 2 units (240 px) in the middle, a blue square on top of its right half.
    AddSprite("builtin/circle", {0, 0, 0}, {2, 2}, {1, 0, 0, 1});
    AddSprite("builtin/square", {1, 0, 0}, {0.5f, 0.5f}, {0, 0, 1, 1}, 1);
    // A square turned 45 degrees stands on its corner (a diamond of 60 px sides at (474, 720)).
    AddSprite("builtin/square", {1.7f, -2, 0}, {0.5f, 0.5f}, {1, 1, 0, 1})
        ->gameObject()
        ->transform()
        .setLocalEulerAngles({0, 0, 45});
    WriteSprite("leaf", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
        <rect width="10" height="10" fill="#00c000"/></svg>)");
    AddSprite("leaf", {-1.5f, -3, 0}, {0.5f, 0.5f}, Color::White());
    auto* label = GameObject::Create("Score")->AddComponent<TextMesh>();
    label->text = "888";
    label->fontSize = 1;
    label->bold = true;
    label->gameObject()->transform().setLocalPosition({0, 2.5f, 0});

    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();  // 0.5 px per unit
    auto* panel = GameObject::Create("Panel", &canvasObject->transform());
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {200, 200};  // 100 x 100 px at the bottom-left corner
    panel->AddComponent<Image>()->color = {0, 1, 0, 1};
    auto* pie = GameObject::Create("Timer", &canvasObject->transform());
    auto* pieRect = pie->AddComponent<RectTransform>();
    pieRect->anchorMin = pieRect->anchorMax = {1, 0};
    pieRect->pivot = {1, 0};
    pieRect->sizeDelta = {200, 200};  // x 440..540, SDL y 860..960
    auto* pieImage = pie->AddComponent<Image>();
    pieImage->sprite = Sprite::Named("builtin/square");
    pieImage->type = Image::Type::Filled;
    pieImage->fillMethod = Image::FillMethod::Radial360;
    pieImage->fillOrigin = 2;  // from the top, clockwise: a quarter is the top-right quadrant
    pieImage->setFillAmount(0.25f);

    Render();
    Render();  // the second frame draws from textures made at the exact sizes
    const Rgb background{0x20, 0x20, 0x40};
    ExpectColour(At(270, 480), {255, 0, 0});      // disc centre
    ExpectColour(At(160, 480), {255, 0, 0});      // well inside its left edge
    ExpectColour(At(160, 370), background);       // bounding-box corner, outside the disc
    ExpectColour(At(390, 480), {0, 0, 255});      // the square sits on top
    ExpectColour(At(90, 840), {0, 192, 0});       // the SVG leaf at (-1.5, -3)
    ExpectColour(At(474, 682), {255, 255, 0});    // the diamond's upper tip
    ExpectColour(At(502, 692), background);       // where an upright square's corner would be
    ExpectColour(At(50, 910), {0, 255, 0});       // UI panel
    ExpectColour(At(515, 885), {255, 255, 255});  // pie: top-right quarter filled
    ExpectColour(At(465, 885), background);       // top-left quarter empty
    ExpectColour(At(515, 935), background);       // bottom-right quarter empty

    // Soft edge: some pixel across the disc's left rim is between red and the background.
    bool blended = false;
    for (int x = 145; x <= 155; ++x) {
        Rgb p = At(x, 480);
        if (p.r > background.r + 20 && p.r < 235) blended = true;
    }
    EXPECT_TRUE(blended);

    // The world text is drawn: bright pixels around (270, 180).
    int bright = 0;
    for (int y = 120; y < 240; ++y)
        for (int x = 150; x < 390; ++x)
            if (At(x, y).r > 200 && At(x, y).g > 200) ++bright;
    EXPECT_GT(bright, 500);

    std::string png = (fs::temp_directory_path() / "bp_render_scene.png").string();
    ASSERT_TRUE(SaveRendererPng(renderer, png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    ASSERT_NE(argb, nullptr);
    uint32_t centre = static_cast<const uint32_t*>(argb->pixels)[480 * (argb->pitch / 4) + 270];
    EXPECT_EQ(centre & 0xffffffu, 0xff0000u);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
}

// Turned pictures on a surface are drawn by the game's own filler rather than the renderer's
// triangles; they must look the same.
TEST_F(SdlRenderTest, TurnedSpritesLookAsTheRenderersTrianglesDrawThem) {
    WriteSprite("stripes", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
        <rect width="40" height="30" fill="#3080f0"/><rect x="8" width="6" height="30" fill="#f0f040"/>
        <circle cx="28" cy="15" r="9" fill="#e02020" fill-opacity="0.6"/></svg>)");
    for (int i = 0; i < 5; ++i) {
        SpriteRenderer* sr = AddSprite("stripes", {-1.6f + 0.8f * float(i), 0.3f * float(i - 2), 0},
                                       {1.2f, 0.9f}, i == 3 ? Color{1, 0.6f, 0.6f, 0.8f} : Color::White(), i);
        sr->gameObject()->transform().setLocalEulerAngles({0, 0, 11.f + 37.f * float(i)});
    }
    auto draw = [&](SDL_Renderer* r, SDL_Surface* s) {
        ReleaseRenderCaches();
        RenderWorld(r, SDL_Rect{0, 0, 540, 960});
        RenderWorld(r, SDL_Rect{0, 0, 540, 960});
        SDL_RenderFlush(r);
        return std::vector<uint32_t>(static_cast<uint32_t*>(s->pixels),
                                     static_cast<uint32_t*>(s->pixels) + 540 * 960);
    };
    std::vector<uint32_t> direct = draw(renderer, surface);
    EXPECT_GE(DirectDrawsForRenderer(), 5u);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plain = SDL_CreateSoftwareRenderer(other);  // not known to the game: triangles
    std::vector<uint32_t> triangles = draw(plain, other);
    EXPECT_EQ(DirectDrawsForRenderer(), 0u);
    ReleaseRenderCaches();
    SDL_DestroyRenderer(plain);
    SDL_FreeSurface(other);

    auto close = [](uint32_t a, uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 12) return false;
        return true;
    };
    // Sampling may round a texel or an edge the other way: a pixel may differ from the triangles'
    // one, but then it matches one of that pixel's neighbours.
    int drawn = 0, differing = 0, unmatched = 0;
    const uint32_t background = direct[0];
    for (int y = 1; y < 959; ++y)
        for (int x = 1; x < 539; ++x) {
            size_t i = size_t(y) * 540 + size_t(x);
            if (direct[i] == background && triangles[i] == background) continue;
            ++drawn;
            if (close(direct[i], triangles[i])) continue;
            ++differing;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = close(direct[i], triangles[size_t(y + dy) * 540 + size_t(x + dx)]);
            unmatched += !near;
        }
    EXPECT_GT(drawn, 5 * 100 * 70);
    EXPECT_LT(differing, drawn / 10);
    EXPECT_LT(unmatched, drawn / 200) << unmatched << " of " << drawn << " pixels match nothing near";
}

// Upright pictures at their own size (mirrored, tinted, faded, opaque) and plain rectangles are
// drawn on a surface by the game's own span code; they must look exactly as the renderer draws them.
TEST_F(SdlRenderTest, UprightPicturesAndRectanglesLookAsTheRendererDrawsThem) {
    WriteSprite("badge", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
        <rect width="40" height="30" fill="#3080f0"/><rect x="8" width="6" height="30" fill="#f0f040"/>
        <circle cx="28" cy="15" r="9" fill="#e02020" fill-opacity="0.6"/></svg>)");
    WriteSprite("spot", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
        <circle cx="14" cy="15" r="13" fill="#20e0a0" fill-opacity="0.7"/></svg>)");
    const Color colors[] = {
        Color::White(), {1, 0.6f, 0.4f, 1}, {1, 1, 1, 0.5f}, Color::White(), {0.3f, 1, 1, 0.8f}};
    for (int i = 0; i < 5; ++i) {
        SpriteRenderer* sr =
            AddSprite(i % 2 ? "spot" : "badge", {-1.6f + 0.8f * float(i), 0.4f * float(i - 2), 0},
                      {1.0f, 0.75f}, colors[i], i);
        sr->flipX = i == 3;
        sr->flipY = i == 4;
    }
    auto* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    auto* dimmer = GameObject::Create("Dimmer", &canvasObject->transform());
    auto* rect = dimmer->AddComponent<RectTransform>();
    rect->anchorMin = {0.1037f, 0.5513f};  // edges between pixels, as a banner's are in a wide window
    rect->anchorMax = {0.9011f, 0.8029f};
    rect->sizeDelta = Vector2{0, 0};
    dimmer->AddComponent<Image>()->color = Color::FromRGB(0x140a26, 0.6f);
    auto draw = [&](SDL_Renderer* r, SDL_Surface* s) {
        ReleaseRenderCaches();
        // The second frame draws the pictures rasterised at their own size.
        for (int frame = 0; frame < 2; ++frame) {
            ++Time::frameCount;
            RenderWorld(r, SDL_Rect{0, 0, 540, 960});
        }
        SDL_RenderFlush(r);
        return std::vector<uint32_t>(static_cast<uint32_t*>(s->pixels),
                                     static_cast<uint32_t*>(s->pixels) + 540 * 960);
    };
    std::vector<uint32_t> direct = draw(renderer, surface);
    EXPECT_GE(DirectDrawsForRenderer(), 6u);
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* plain = SDL_CreateSoftwareRenderer(other);  // not known to the game: its own blits
    std::vector<uint32_t> renderers = draw(plain, other);
    EXPECT_EQ(DirectDrawsForRenderer(), 0u);
    ReleaseRenderCaches();
    SDL_DestroyRenderer(plain);
    SDL_FreeSurface(other);

    // Colours to the byte (the alpha byte of this surface is never shown, and is not compared).
    const uint32_t background = direct[0];
    int drawn = 0, differing = 0;
    for (size_t i = 0; i < direct.size(); ++i) {
        drawn += direct[i] != background;
        differing += (direct[i] & 0xffffffu) != (renderers[i] & 0xffffffu);
    }
    EXPECT_GT(drawn, 432 * 240 / 2);
    EXPECT_EQ(differing, 0);
}

// Steady text changes how it is drawn after its first frame (its own size, 1:1); a partial redraw
// of the next frame must show that too, as a full redraw of it does.
TEST_F(SdlRenderTest, SteadyTextLooksTheSameRedrawnInPartsAsWhole) {
    auto* label = GameObject::Create("Caption")->AddComponent<TextMesh>();
    label->text = "Level 12";
    label->fontSize = 0.31f;  // 37.2 px: between two of the scaling buckets
    label->gameObject()->transform().setLocalPosition({0, 1, 0});
    const SDL_Rect viewport{0, 0, 540, 960};
    std::vector<SDL_Rect> changed;
    ReleaseRenderCaches();
    for (int frame = 0; frame < 3; ++frame) {
        ++Time::frameCount;
        RenderWorldChangedRegions(renderer, viewport, false, changed);
    }
    SDL_RenderFlush(renderer);
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    const std::vector<uint32_t> partial(pixels, pixels + 540 * 960);
    RenderWorld(renderer, viewport);
    SDL_RenderFlush(renderer);
    size_t differing = 0;
    for (size_t i = 0; i < partial.size(); ++i) differing += partial[i] != pixels[i];
    EXPECT_EQ(differing, 0u);
}

// A frame skipped because nothing changed keeps its text on screen: when the picture changes next,
// steady text is drawn at its own size, as after a frame that was drawn.
TEST_F(SdlRenderTest, FramesSkippedAsUnchangedKeepTextAtItsOwnSize) {
    auto* label = GameObject::Create("Caption")->AddComponent<TextMesh>();
    label->text = "Level 12";
    label->fontSize = 0.31f;  // 37.2 px: between two of the scaling buckets
    label->gameObject()->transform().setLocalPosition({0, 1, 0});
    SpriteRenderer* mover = AddSprite("builtin/square", {-1, -2, 0}, {0.5f, 0.5f}, Color::White());
    const SDL_Rect viewport{0, 0, 540, 960};
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    ReleaseRenderCaches();
    ++Time::frameCount;
    ASSERT_TRUE(RenderWorldIfChanged(renderer, viewport, false));
    ++Time::frameCount;
    ASSERT_FALSE(RenderWorldIfChanged(renderer, viewport, false));
    mover->gameObject()->transform().setLocalPosition({1, -2, 0});
    ++Time::frameCount;
    ASSERT_TRUE(RenderWorldIfChanged(renderer, viewport, false));
    SDL_RenderFlush(renderer);
    const std::vector<uint32_t> afterIdle(pixels, pixels + 540 * 960);
    ReleaseRenderCaches();
    for (int frame = 0; frame < 2; ++frame) {
        ++Time::frameCount;
        RenderWorld(renderer, viewport);
    }
    SDL_RenderFlush(renderer);
    size_t differing = 0;
    for (size_t i = 0; i < afterIdle.size(); ++i) differing += afterIdle[i] != pixels[i];
    EXPECT_EQ(differing, 0u);
}

// With big pictures drawn in the background (the browser), a smaller picture stands in until the
// real one has been drawn and uploaded (a band of rows a frame); the frame is then drawn again,
// even with nothing moving, and ends up as it is without background drawing. Small pictures are
// still drawn at once.
TEST_F(SdlRenderTest, PicturesDrawnInTheBackgroundStandInUntilTheyLandThenLookTheSame) {
    struct Background {
        Background() { SvgRasterizer::SetDrawingInBackground(true); }
        ~Background() { SvgRasterizer::SetDrawingInBackground(false); }
    } background;
    auto size = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return std::pair{w, h};
    };
    {
        SvgRasterizer sprites(renderer);
        uint64_t gameFrame = 0;
        auto landAll = [&] {
            SvgDrawQueue::Shared().WaitIdle();
            for (int i = 0; i < 8; ++i) sprites.Land(++gameFrame);
            return sprites.Land(gameFrame);
        };
        const int small = SvgRasterizer::Bucket(40);
        EXPECT_EQ(size(sprites.Get("builtin/circle", 40, 40)), (std::pair{small, small}));
        SDL_Texture* standIn = sprites.Get("builtin/ring", 300, 200);
        EXPECT_LE(size(standIn).first * size(standIn).second, 128 * 128);
        SvgDrawQueue::Shared().WaitIdle();
        EXPECT_EQ(sprites.Land(++gameFrame), 0u) << "landed before all its rows were uploaded";
        EXPECT_EQ(landAll(), 1u);
        SDL_Texture* landed = sprites.Get("builtin/ring", 300, 200);
        EXPECT_EQ(size(landed), (std::pair{SvgRasterizer::Bucket(300), SvgRasterizer::Bucket(200)}));
        // A size swinging a little every frame (a breathing figure) is the landed picture scaled:
        // nothing new is drawn for it.
        const SDL_Color white{255, 255, 255, 255};
        const size_t built = sprites.texturesBuilt();
        for (int i = 0; i < 8; ++i) {
            sprites.EndFrame();
            EXPECT_EQ(sprites.Get("builtin/ring", 300 + float(i % 2) * 4, 200, white).texture, landed);
        }
        landAll();
        EXPECT_EQ(sprites.texturesBuilt(), built) << "a size swinging by a few pixels drew new pictures";
        // Held at one size a while, it is drawn at exactly that size, the bucket standing in meanwhile.
        for (int i = 0; i < 20; ++i) {
            sprites.EndFrame();
            SvgRasterizer::Picture waiting = sprites.Get("builtin/ring", 300, 200, white);
            ASSERT_EQ(waiting.texture, landed) << "frame " << i;
            EXPECT_FALSE(waiting.exact);
        }
        EXPECT_EQ(landAll(), 2u);
        SvgRasterizer::Picture exact = sprites.Get("builtin/ring", 300, 200, SDL_Color{255, 255, 255, 255});
        EXPECT_TRUE(exact.exact);
        EXPECT_EQ(size(exact.texture), (std::pair{300, 200}));
        // Sizes asked for once and then no more (a panel growing past them) are withdrawn.
        const size_t before = sprites.textureCount();
        for (int px = 400; px < 440; px += 8) {
            sprites.Get("builtin/ring", float(px), float(px));
            for (int i = 0; i < 4; ++i) sprites.EndFrame();
            sprites.Land(++gameFrame);
        }
        landAll();
        EXPECT_LE(sprites.textureCount(), before + 3);
    }

    AddSprite("builtin/ring", {0, 0, 0}, {3, 3}, Color::FromRGB(0x40c0f0));
    AddSprite("builtin/dot", {1, 2, 0}, {0.3f, 0.3f}, Color::White());
    const SDL_Rect viewport{0, 0, 540, 960};
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    auto settle = [&] {
        ReleaseRenderCaches();
        ++Time::frameCount;
        EXPECT_TRUE(RenderWorldIfChanged(renderer, viewport, false));
        int drawn = 0;
        for (int frame = 0; frame < 12; ++frame) {
            SvgDrawQueue::Shared().WaitIdle();
            ++Time::frameCount;
            drawn += RenderWorldIfChanged(renderer, viewport, false);
        }
        ++Time::frameCount;
        EXPECT_FALSE(RenderWorldIfChanged(renderer, viewport, false)) << "still drawing with nothing new";
        SDL_RenderFlush(renderer);
        return drawn;
    };
    EXPECT_GE(settle(), 1) << "the landed picture was never drawn";
    const std::vector<uint32_t> settled(pixels, pixels + 540 * 960);
    SvgRasterizer::SetDrawingInBackground(false);
    // Background drawing puts a stand-in first where drawing in the frame makes a big picture at
    // its own size as it appears: the two are compared with that off, both starting from a bucket.
    SvgRasterizer::SetMakingBigPicturesAsTheyAppear(false);
    settle();
    SvgRasterizer::SetMakingBigPicturesAsTheyAppear(true);
    size_t differing = 0;
    for (size_t i = 0; i < settled.size(); ++i) differing += settled[i] != pixels[i];
    EXPECT_EQ(differing, 0u);
}

// A renderer made on a surface and then destroyed leaves nothing behind: one made later, often at
// the same address, on another surface draws on that surface only (it wrote into the freed one).
TEST_F(SdlRenderTest, ARendererMadeWhereADestroyedOneWasDoesNotDrawOnItsSurface) {
    WriteSprite("bar", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10">
        <rect width="40" height="10" fill="#f0c020"/></svg>)");
    SpriteRenderer* sr = AddSprite("bar", {0, 0, 0}, {2, 0.5f}, Color::White());
    sr->gameObject()->transform().setLocalEulerAngles({0, 0, 30});
    ReleaseRenderCaches();
    RenderWorld(renderer, SDL_Rect{0, 0, 540, 960});
    ASSERT_GE(DirectDrawsForRenderer(), 1u);
    SDL_Renderer* gone = renderer;
    DestroySurfaceRenderer(renderer);
    renderer = nullptr;
    for (int attempt = 0; attempt < 4; ++attempt) {
        SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(other, nullptr);
        SDL_Renderer* plain = SDL_CreateSoftwareRenderer(other);  // not known to the game
        ASSERT_NE(plain, nullptr);
        const bool sameAddress = plain == gone;
        RenderWorld(plain, SDL_Rect{0, 0, 540, 960});
        SDL_RenderFlush(plain);
        EXPECT_EQ(DirectDrawsForRenderer(), 0u);
        const uint32_t* p = static_cast<const uint32_t*>(other->pixels);
        EXPECT_NE(p[480 * 540 + 270], p[0]) << "the bar is not on the new renderer's surface";
        DestroySurfaceRenderer(plain);
        SDL_FreeSurface(other);
        if (sameAddress) break;
    }
}

TEST_F(SdlRenderTest, MissingOrBrokenSpriteWarnsOnceAndDrawsMagenta) {
    WriteSprite("broken", "<svg this is not xml");
    // A picture with nothing in it (well formed, no shapes) draws nothing: it must not leave
    // invisible bubbles. One cut short inside a tag does not parse.
    WriteSprite("empty", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g/></svg>)");
    WriteSprite("cut", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g fill="#f00">)");
    AddSprite("nowhere", {-1, 0, 0}, {1, 1}, Color::White());
    AddSprite("broken", {1, 0, 0}, {1, 1}, Color::White());
    AddSprite("empty", {-1, 2, 0}, {1, 1}, Color::White());
    AddSprite("cut", {1, 2, 0}, {1, 1}, Color::White());
    Debug::Capture capture;
    Render();
    Render();
    EXPECT_EQ(capture.count(Debug::Level::Warning), 4u);
    EXPECT_TRUE(capture.contains("nowhere"));
    EXPECT_TRUE(capture.contains("broken"));
    EXPECT_TRUE(capture.contains("empty"));
    EXPECT_TRUE(capture.contains("cut"));
    // Placeholder checks: magenta somewhere in each square.
    auto hasMagenta = [&](int x0, int y0) {
        for (int y = y0; y < y0 + 120; y += 4)
            for (int x = x0; x < x0 + 120; x += 4)
                if (Rgb p = At(x, y); p.r > 240 && p.g < 20 && p.b > 240) return true;
        return false;
    };
    EXPECT_TRUE(hasMagenta(90, 420));
    EXPECT_TRUE(hasMagenta(330, 420));
    EXPECT_TRUE(hasMagenta(90, 180));
    EXPECT_TRUE(hasMagenta(330, 180));
}

TEST_F(SdlRenderTest, RasterisedTexturesAreReusedAcrossNearbySizes) {
    SvgRasterizer sprites(renderer);
    SDL_Texture* a = sprites.Get("builtin/ring", 100, 100);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(sprites.Get("builtin/ring", 101, 99.5f), a);  // same size bucket
    EXPECT_NE(sprites.Get("builtin/ring", 300, 300), a);
    // A pop animation growing 1 px a frame up to 120 px makes only a handful of textures.
    for (int px = 1; px <= 120; ++px) {
        sprites.Get("builtin/circle", float(px), float(px));
        sprites.EndFrame();
    }
    EXPECT_LT(sprites.textureCount(), 2u + 30u);
    // A size that holds still gets its own texture at exactly that size from the next frame on.
    SvgRasterizer::Picture first = sprites.Get("builtin/circle", 52.8f, 52.8f, SDL_Color{255, 255, 255, 255});
    EXPECT_FALSE(first.exact);
    sprites.EndFrame();
    SvgRasterizer::Picture steady =
        sprites.Get("builtin/circle", 52.8f, 52.8f, SDL_Color{255, 255, 255, 255});
    ASSERT_TRUE(steady.exact);
    int ew = 0, eh = 0;
    SDL_QueryTexture(steady.texture, nullptr, nullptr, &ew, &eh);
    EXPECT_EQ(ew, 53);
    EXPECT_EQ(eh, 53);
    sprites.EndFrame();
    EXPECT_EQ(sprites.Get("builtin/circle", 52.9f, 53.1f, SDL_Color{255, 255, 255, 255}).texture,
              steady.texture);
    // The software renderer bakes a tint held from one frame to the next into the pixels instead
    // of modulating each copy; a tint that changes every frame (a fade) is never baked.
    SvgRasterizer::Picture red = sprites.Get("builtin/circle", 52.8f, 52.8f, SDL_Color{255, 0, 0, 255});
    EXPECT_FALSE(red.tinted);
    const size_t beforeFade = sprites.textureCount();
    for (Uint8 alpha = 250; alpha > 200; alpha -= 5) {
        sprites.EndFrame();
        EXPECT_FALSE(sprites.Get("builtin/circle", 52.8f, 52.8f, SDL_Color{0, 0, 255, alpha}).tinted);
        red = sprites.Get("builtin/circle", 52.8f, 52.8f, SDL_Color{255, 0, 0, 255});
        EXPECT_TRUE(red.tinted);
    }
    EXPECT_EQ(sprites.textureCount(), beforeFade + 1) << "only the steady red is baked";
    EXPECT_NE(red.texture, steady.texture);
    int w = 0, h = 0;
    SDL_QueryTexture(a, nullptr, nullptr, &w, &h);
    EXPECT_GE(w, 100);
    EXPECT_LE(w, 120);
    // A big picture (a backdrop) is made at its own size as it appears, not at a bucket first and
    // again at its size in the next frame; once its size changes from frame to frame, buckets again.
    const SDL_Color white{255, 255, 255, 255};
    SvgRasterizer::Picture backdrop = sprites.Get("builtin/ring", 300.4f, 500.2f, white);
    EXPECT_TRUE(backdrop.exact);
    int bw = 0, bh = 0;
    SDL_QueryTexture(backdrop.texture, nullptr, nullptr, &bw, &bh);
    EXPECT_EQ(bw, 300);
    EXPECT_EQ(bh, 500);
    sprites.EndFrame();
    EXPECT_EQ(sprites.Get("builtin/ring", 300.4f, 500.2f, white).texture, backdrop.texture);
    sprites.EndFrame();
    EXPECT_FALSE(sprites.Get("builtin/ring", 320, 530, white).exact);
    for (float px : {0.f, 3.f, 5000.f}) {
        int b = SvgRasterizer::Bucket(px);
        EXPECT_GE(b, 4);
        EXPECT_LE(b, 2048);
    }
}

}  // namespace

// Text that holds its size is rendered at that size and drawn 1:1 from its second frame; text
// scaling through sizes (a menu growing) shares buckets. Every draw of one frame agrees.
TEST_F(SdlRenderTest, SteadyTextGetsItsOwnSizeAndScalingTextSharesBuckets) {
    FontCache fonts(renderer);
    bool own = true;
    uint64_t frame = 100;
    fonts.SyncFrame(frame);
    EXPECT_EQ(fonts.SizeFor(40.4f, own), FontCache::Bucket(40.4f));
    EXPECT_FALSE(own) << "first seen";
    fonts.SyncFrame(frame);  // a second draw of the same frame decides the same
    EXPECT_EQ(fonts.SizeFor(40.4f, own), FontCache::Bucket(40.4f));
    EXPECT_FALSE(own);
    fonts.SyncFrame(++frame);
    EXPECT_EQ(fonts.SizeFor(40.4f, own), 40);
    EXPECT_TRUE(own);
    EXPECT_EQ(fonts.SizeFor(39.8f, own), 40) << "the same rounded size";
    EXPECT_TRUE(own);

    std::set<int> sizes;
    for (int i = 0; i < 30; ++i) {
        fonts.SyncFrame(++frame);
        sizes.insert(fonts.SizeFor(30.f + float(i), own));
        EXPECT_FALSE(own) << "a size that changes every frame";
    }
    EXPECT_LT(sizes.size(), 20u) << "growing text shares buckets";
    fonts.SyncFrame(++frame);
    fonts.SyncFrame(++frame);  // a frame in which no text of that size was drawn
    EXPECT_EQ(fonts.SizeFor(40.4f, own), FontCache::Bucket(40.4f));
    EXPECT_FALSE(own) << "steady again only after a frame at that size";
}

TEST_F(SdlRenderTest, ShrinkingTextIsDrawnFromItsLastRenderingWhereReuseIsOn) {
    struct Reuse {
        Reuse() { FontCache::SetReuseWhileResizing(true); }
        ~Reuse() { FontCache::SetReuseWhileResizing(false); }
    } reuse;
    FontCache fonts(renderer);
    bool own = false;
    uint64_t frame = 10;
    for (int i = 0; i < 2; ++i) {
        fonts.SyncFrame(++frame);
        fonts.SizeFor(28.f, own, "Bank shots", true);
    }
    ASSERT_TRUE(own);
    // A card closing: every frame smaller, each size drawn from the 28-pixel rendering...
    for (float px : {24.f, 19.f, 14.f, 10.f}) {
        fonts.SyncFrame(++frame);
        EXPECT_EQ(fonts.SizeFor(px, own, "Bank shots", true), 28) << px;
        EXPECT_FALSE(own);
    }
    // ...until it is too small for that (or another text, or the other weight, asks).
    fonts.SyncFrame(++frame);
    EXPECT_EQ(fonts.SizeFor(6.f, own, "Bank shots", true), FontCache::Bucket(6.f));
    EXPECT_EQ(fonts.SizeFor(19.f, own, "Bank shots", false), FontCache::Bucket(19.f));
    // Held at a size, it gets its own rendering again.
    fonts.SyncFrame(++frame);
    fonts.SizeFor(20.f, own, "Bank shots", true);
    fonts.SyncFrame(++frame);
    EXPECT_EQ(fonts.SizeFor(20.f, own, "Bank shots", true), 20);
    EXPECT_TRUE(own);
}
