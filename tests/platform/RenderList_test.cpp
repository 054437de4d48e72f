/*
 * Each test builds a small world of cameras, sprites, text and canvases, calls Build on one
 * RenderList, and reads the resulting draw commands in drawing order. The fixture fixes the screen
 * and the camera, so expected pixels can be worked out by hand, with y growing upwards from the
 * bottom edge. A list is a snapshot: changes to objects show up only after another Build, which
 * the Drawn helper does itself. One test also plays the list onto a device that logs its calls, to
 * check the clipping around a quad.
 */
#include "platform/RenderList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/World.h"

namespace {

// Records what a list asks a device to do.
class RecordingDevice : public IRenderDevice {
  public:
    // Calls in the order received. Geometry and colours are dropped, so a test that needs those
    // reads the list's commands directly.
    std::vector<std::string> calls;
    // A null rectangle means clipping is switched off, logged as "noclip".
    void SetClip(const Rect* clip) override { calls.push_back(clip ? "clip" : "noclip"); }
    void FillRect(const Rect&, Color) override { calls.push_back("fill"); }
    void DrawQuad(const DrawCommand& q) override { calls.push_back("quad:" + q.sprite); }
    void DrawText(const DrawCommand& t) override { calls.push_back("text:" + t.text); }
};

class RenderListTest : public ::testing::Test {
  protected:
    // World and Screen are global, so objects left by an earlier test would otherwise appear in
    // this one's list. Orthographic size 4 is half the view height: 960 px / 8 units = 120 px per
    // unit, and 540 / 120 = 4.5 units across.
    void SetUp() override {
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>()->orthographicSize = 4;  // 120 px per world unit
    }
    void TearDown() override { World::Get().Reset(); }

    // Makes a sprite of 1 x 1 units whose object and picture share the name, which is how Drawn's
    // output identifies it. The position is local, so it is relative to the parent when one is
    // given.
    SpriteRenderer* AddSprite(const std::string& name, Vector3 at, int order = 0,
                              Transform* parent = nullptr) {
        auto* o = GameObject::Create(name, parent);
        o->transform().setLocalPosition(at);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Named(name, {1, 1});
        sr->sortingOrder = order;
        return sr;
    }

    // Rebuilds first, so each call reflects the objects as they are now. A quad is reported by its
    // sprite name and a text by its content, which lets one list of strings check both kinds.
    std::vector<std::string> Drawn() {
        list.Build();
        std::vector<std::string> out;
        for (size_t i = 0; i < list.size(); ++i)
            out.push_back(list[i].kind == DrawCommand::Kind::Quad ? list[i].sprite : list[i].text);
        return out;
    }

    RenderList list;
};

using Names = std::vector<std::string>;

// Objects are created out of drawing order on purpose. Order decides first, then larger z counts
// as farther: order 0 gives z 5 before the two at -1, and order 1 gives "middle" at z 0 before the
// text at -3, so sprites and world text share one sort.
TEST_F(RenderListTest, SortsByOrderThenFarthestFirst) {
    AddSprite("top", {0, 0, 0}, 2);
    AddSprite("far", {0, 0, 5}, 0);
    AddSprite("near", {0, 0, -1}, 0);
    AddSprite("middle", {0, 0, 0}, 1);
    AddSprite("near-too", {0, 0, -1}, 0);  // same order and depth: creation order
    auto* label = GameObject::Create("label")->AddComponent<TextMesh>();
    label->text = "score";
    label->sortingOrder = 1;
    label->gameObject()->transform().setLocalPosition({0, 0, -3});
    EXPECT_EQ(Drawn(), (Names{"far", "near", "near-too", "middle", "score", "top"}));
}

TEST_F(RenderListTest, SkipsInactiveDisabledInvisibleAndOffScreen) {
    auto* parent = GameObject::Create("group");
    AddSprite("child", {0, 0, 0}, 0, &parent->transform());
    AddSprite("hidden", {0, 0, 0})->gameObject()->SetActive(false);
    AddSprite("disabled", {0, 0, 0})->setEnabled(false);
    // Alpha 0 in either the sprite's colour or its material colour is enough to leave it out.
    AddSprite("clear", {0, 0, 0})->color = Color::Clear();
    AddSprite("faded out", {0, 0, 0})->materialColor = Color::White().WithAlpha(0);
    AddSprite("far away", {10, 0, 0});  // the view is 4.5 units wide
    AddSprite("visible", {0, 0, 0});
    EXPECT_EQ(Drawn(), (Names{"child", "visible"}));
    // The child's own active flag is untouched; it disappears because an ancestor is inactive.
    parent->SetActive(false);
    EXPECT_EQ(Drawn(), (Names{"visible"}));
}

TEST_F(RenderListTest, SpriteCornersFollowPositionScaleRotationAndFlip) {
    auto* sr = AddSprite("bubble", {1, 0.5f, 0});
    // Half a unit wide, doubled by the scale below, makes a 1 x 1 square. A quarter turn then
    // covers the same screen area, so only the corner order can reveal the rotation.
    sr->sprite = Sprite::Named(sr->sprite.name, {0.5f, 1});
    sr->gameObject()->transform().setLocalScale({2, 1, 1});
    list.Build();
    ASSERT_EQ(list.size(), 1u);
    const DrawCommand& c = list[0];
    // Centre at (270 + 120, 480 + 60); 1 x 1 world units = 120 x 120 px.
    EXPECT_NEAR(c.corners[0].x, 330, 1e-3f);
    EXPECT_NEAR(c.corners[0].y, 480, 1e-3f);
    EXPECT_NEAR(c.corners[2].x, 450, 1e-3f);
    EXPECT_NEAR(c.corners[2].y, 600, 1e-3f);
    EXPECT_NEAR(c.pixelSize.x, 120, 1e-3f);

    sr->gameObject()->transform().setLocalEulerAngles({0, 0, 90});
    // Flipping swaps the texture's u coordinates and leaves the corners alone. Had it mirrored the
    // corners instead, corner 0 would land at (450, 600) after the turn, not (450, 480).
    sr->flipX = true;
    list.Build();
    const DrawCommand& r = list[0];
    // A quarter turn: the picture's bottom-left corner moves to the bottom-right.
    EXPECT_NEAR(r.corners[0].x, 450, 1e-3f);
    EXPECT_NEAR(r.corners[0].y, 480, 1e-3f);
    EXPECT_FLOAT_EQ(r.uv[0].x, 1);  // mirrored
    EXPECT_FLOAT_EQ(r.uv[1].x, 0);

    sr->color = {1, 0.5f, 0, 1};
    sr->materialColor = {1, 1, 1, 0.5f};  // a fade multiplies the tint
    list.Build();
    EXPECT_EQ(list[0].color, (Color{1, 0.5f, 0, 0.5f}));
}

// Even sorting order 1000 doesn't lift a world sprite above the UI. Within a canvas, a parent
// comes before its children, and a whole subtree before the next sibling: panel, icon, Play, then
// banner.
TEST_F(RenderListTest, UiDrawsOverTheWorldInCanvasThenHierarchyOrder) {
    AddSprite("world", {0, 0, 0}, 1000);
    auto makeCanvas = [](const std::string& name, int order) {
        auto* o = GameObject::Create(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    };
    auto image = [](GameObject* parent, const std::string& name) {
        auto* o = GameObject::Create(name, &parent->transform());
        o->AddComponent<RectTransform>();
        o->AddComponent<Image>()->sprite = Sprite::Named(name);
        return o;
    };
    // The popup is created before the hud, so creation order alone would put the dialog under it.
    GameObject* popup = makeCanvas("popup", 5);
    GameObject* hud = makeCanvas("hud", 0);
    image(popup, "dialog");
    GameObject* panel = image(hud, "panel");
    image(panel, "icon");
    auto* label = GameObject::Create("label", &panel->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "Play";
    image(hud, "banner");
    image(hud, "gone")->SetActive(false);
    EXPECT_EQ(Drawn(), (Names{"world", "panel", "icon", "Play", "banner", "dialog"}));
}

TEST_F(RenderListTest, FilledImagesAreCutToTheirFillAmount) {
    auto* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    auto* o = GameObject::Create("bar", &canvas->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->sizeDelta = {400, 100};  // 200 x 50 px centred on (270, 480): x 170..370, y 455..505
    auto* image = o->AddComponent<Image>();
    image->type = Image::Type::Filled;

    // Corners and uv must be cut by the same share, or the picture would be squeezed. A quarter of
    // 200 px is 50: origin 0 keeps x 170..220 with u 0..0.25, origin 1 keeps x 320..370 with u
    // 0.75..1. Vertical fills work likewise from the bottom (0) or the top (1).
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vector2 bottomLeft, topRight, uvBottomLeft, uvTopRight;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {170, 455}, {220, 505}, {0, 0}, {0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {320, 455}, {370, 505}, {0.75f, 0}, {1, 1}},
        {Image::FillMethod::Vertical, 0, 0.5f, {170, 455}, {370, 480}, {0, 0}, {1, 0.5f}},
        {Image::FillMethod::Vertical, 1, 0.5f, {170, 480}, {370, 505}, {0, 0.5f}, {1, 1}},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->setFillAmount(c.amount);
        list.Build();
        ASSERT_EQ(list.size(), 1u);
        const DrawCommand& d = list[0];
        SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << c.origin);
        EXPECT_NEAR(d.corners[0].x, c.bottomLeft.x, 1e-3f);
        EXPECT_NEAR(d.corners[0].y, c.bottomLeft.y, 1e-3f);
        EXPECT_NEAR(d.corners[2].x, c.topRight.x, 1e-3f);
        EXPECT_NEAR(d.corners[2].y, c.topRight.y, 1e-3f);
        EXPECT_NEAR(d.uv[0].x, c.uvBottomLeft.x, 1e-5f);
        EXPECT_NEAR(d.uv[0].y, c.uvBottomLeft.y, 1e-5f);
        EXPECT_NEAR(d.uv[2].x, c.uvTopRight.x, 1e-5f);
        EXPECT_NEAR(d.uv[2].y, c.uvTopRight.y, 1e-5f);
        // A straight fill is already cut into the corners, so the radial fraction stays at full.
        EXPECT_FLOAT_EQ(d.radialFill, 1);
    }
    // A radial fill works the other way round: the corners stay whole and the fraction is passed
    // on in the command.
    image->fillMethod = Image::FillMethod::Radial360;
    image->setFillAmount(0.3f);
    list.Build();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].radialFill, 0.3f);
    EXPECT_NEAR(list[0].corners[2].x, 370, 1e-3f);  // the fan spans the whole picture

    image->setFillAmount(-1);  // clamped to 0: nothing to draw
    // Still the command from the previous Build; the empty result appears once Drawn rebuilds.
    EXPECT_EQ(list.size(), 1u);
    EXPECT_TRUE(Drawn().empty());
    image->setFillAmount(0.5f);
    image->type = Image::Type::Simple;  // fill only applies to filled images
    list.Build();
    EXPECT_NEAR(list[0].corners[2].x, 370, 1e-3f);
}

TEST_F(RenderListTest, ButtonTintsItsImageAndScrollViewClipsItsContent) {
    auto* canvas = GameObject::Create("canvas");
    canvas->AddComponent<Canvas>();
    auto* view = GameObject::Create("view", &canvas->transform());
    view->AddComponent<RectTransform>()->sizeDelta = {400, 400};
    // The view has no graphic of its own, so it adds no command and only supplies the clip for its
    // descendants.
    view->AddComponent<ScrollRect>();
    auto* buttonObject = GameObject::Create("button", &view->transform());
    buttonObject->AddComponent<RectTransform>();
    auto* image = buttonObject->AddComponent<Image>();
    image->color = {1, 0.5f, 1, 1};
    auto* button = buttonObject->AddComponent<Button>();
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};

    button->SetPressed(true);
    list.Build();
    ASSERT_EQ(list.size(), 1u);
    // Image colour times pressed colour, channel by channel: 1 x 0.5, 0.5 x 0.5, 1 x 0.5.
    EXPECT_EQ(list[0].color, (Color{0.5f, 0.25f, 0.5f, 1}));
    EXPECT_TRUE(list[0].clipped);
    // 400 units at 0.5 px each give 200 px, centred on (270, 480).
    EXPECT_EQ(list[0].clip, (Rect{170, 380, 200, 200}));
    // The press was not released. The image's own alpha is 1, so the resulting alpha is exactly
    // that of the disabled colour.
    button->interactable = false;
    list.Build();
    EXPECT_FLOAT_EQ(list[0].color.a, button->disabledColor.a);

    RecordingDevice device;
    list.PlayOnto(device);
    // The clip is set before the quad and lifted afterwards, so it doesn't carry over to later
    // drawing. No sprite was assigned, hence no name after the colon.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"clip", "quad:", "noclip"}));
}

TEST_F(RenderListTest, WorldTextSizeFollowsCameraAndScale) {
    auto* o = GameObject::Create("label");
    o->transform().setLocalScale({2, 2, 1});
    auto* tm = o->AddComponent<TextMesh>();
    tm->text = "x2";
    tm->fontSize = 0.25f;
    tm->anchor = TextAnchor::LowerLeft;
    list.Build();
    ASSERT_EQ(list.size(), 1u);
    // Font size 0.25 x scale 2 x 120 px per unit = 60 px.
    EXPECT_NEAR(list[0].fontPixels, 60, 1e-3f);
    EXPECT_EQ(list[0].anchor, TextAnchor::LowerLeft);
    // The box starts at the object's own screen position, and the anchor travels with the command
    // for placing the text.
    EXPECT_NEAR(list[0].box.x, 270, 1e-3f);
    EXPECT_NEAR(list[0].box.y, 480, 1e-3f);
}

TEST_F(RenderListTest, TheWorldStopsAtTheScreenEdgeAboveABannerBandButUiMayUseTheBand) {
    Screen::bottomBand = 75;
    AddSprite("hill", {0, -3.9f, 0});  // reaches 0.1 units (12 px) below the screen
    AddSprite("cloud", {0, 0, 0});     // wholly on screen
    GameObject* canvas = GameObject::Create("Banner");
    // Constant pixel size keeps the strip's 50 units at 50 px, so it spans y -50..0, inside the 75
    // px band.
    canvas->AddComponent<Canvas>()->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->AddComponent<RectTransform>()->Stretch();
    GameObject* strip = GameObject::Create("Strip", &canvas->transform());
    auto* rect = strip->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0};
    rect->pivot = {0.5f, 1};  // hangs below the bottom edge
    rect->sizeDelta = {320, 50};
    strip->AddComponent<Image>()->sprite = Sprite::Named("strip");
    list.Build();
    // Put back before the assertions, because a failing ASSERT leaves the test at once and SetUp
    // doesn't reset the band for the tests that follow.
    Screen::bottomBand = 0;
    ASSERT_EQ(list.size(), 3u);
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        if (c.sprite == "hill") {
            EXPECT_TRUE(c.clipped);
            // The clip is the screen without the band, which lies below y = 0.
            EXPECT_EQ(c.clip, (Rect{0, 0, 540, 960}));
        } else if (c.sprite == "cloud") {
            EXPECT_FALSE(c.clipped);
        } else {
            EXPECT_EQ(c.sprite, "strip");
            EXPECT_FALSE(c.clipped);
            EXPECT_FLOAT_EQ(Rect::BoundsOf(c.corners).y, -50);
        }
    }
}

}  // namespace
