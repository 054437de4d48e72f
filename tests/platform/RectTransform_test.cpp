#include "platform/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/World.h"

namespace {

class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();  // 1080x1920 reference: 0.5 px per unit
    }
    void TearDown() override { World::Get().Reset(); }

    RectTransform* Element(Transform* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                           Vector2 position, Vector2 size) {
        auto* o = GameObject::Create("Element", parent ? parent : &canvasObject->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return rt;
    }

    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheChosenScreenSide) {
    struct Case {
        int width, height;
        float match, expected;
    } cases[] = {
        {540, 960, 1, 0.5f},  // same aspect: either side gives the same factor
        {540, 960, 0, 0.5f},
        {1080, 960, 1, 0.5f},            // wide window, height-matched
        {1080, 960, 0, 1.0f},            // wide window, width-matched
        {1080, 960, 0.5f, 0.70710677f},  // halfway blends logarithmically
    };
    for (const Case& c : cases) {
        Screen::width = c.width;
        Screen::height = c.height;
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->constantScale = 2;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    // Centred 200x100 units, moved 100 units right: 100x50 px around (320, 480).
    ExpectRect(Element(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 100})->screenRect(),
               270, 455, 100, 50);
    // Pinned to the top-left corner by its own top-left corner.
    ExpectRect(Element(nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 100})->screenRect(), 10, 900, 50,
               50);
    // Stretched across the bottom with 40-unit margins each side, 200 units tall.
    ExpectRect(Element(nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-80, 200})->screenRect(), 20, 0, 500,
               100);
    // Stretched over the whole canvas.
    auto* full = Element(nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    ExpectRect(full->screenRect(), 0, 0, 540, 960);
    EXPECT_NEAR(full->rectSize().x, 1080, 1e-3f);
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParentAndInheritItsScale) {
    auto* panel = Element(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    auto* child = Element(&panel->transform(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
    ExpectRect(child->screenRect(), 320, 530, 50, 50);  // top-right corner of the 200x200 px panel
    panel->transform().setLocalScale({2, 2, 1});        // grows around the panel's centre
    ExpectRect(panel->screenRect(), 70, 280, 400, 400);
    ExpectRect(child->screenRect(), 370, 580, 100, 100);
}

TEST_F(RectTransformTest, RotatedElementHitTestsInItsOwnFrame) {
    // A long thin bar turned upright: a point above the centre is inside, one beside it is not.
    auto* bar = Element(nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    bar->transform().setLocalEulerAngles({0, 0, 90});
    UiSpace s = bar->space();
    EXPECT_TRUE(s.ContainsScreenPoint({270, 570}));
    EXPECT_FALSE(s.ContainsScreenPoint({360, 480}));
    ExpectRect(s.ScreenBounds(), 260, 380, 20, 200);
    bar->transform().setLocalScale({0, 1, 1});  // collapsed: hits nothing, and does not divide by zero
    EXPECT_FALSE(bar->space().ContainsScreenPoint({270, 480}));
}

TEST_F(RectTransformTest, ElementOutsideACanvasUsesScreenPixels) {
    auto* o = GameObject::Create("Loose");
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {30, 40};
    ExpectRect(rt->screenRect(), 0, 0, 30, 40);
}

}  // namespace
