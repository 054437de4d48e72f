#include "platform/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PressTaker.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/World.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class EventSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        Screen::width = 540;
        Screen::height = 960;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();  // 0.5 px per canvas unit
    }
    void TearDown() override {
        World::Get().SetInputHook(nullptr);
        World::Get().Reset();
    }

    // One frame with the given input arriving at its start, as a backend would feed it.
    void Step(std::function<void()> input = {}) {
        World::Get().SetInputHook(std::move(input));
        World::Get().Frame(kFrame);
        World::Get().SetInputHook(nullptr);
    }
    void Press(Vector2 p) {
        Step([p] { Input::MouseDown(0, p); });
    }
    void MoveTo(Vector2 p) {
        Step([p] { Input::MouseMove(p); });
    }
    void Release(Vector2 p) {
        Step([p] { Input::MouseUp(0, p); });
    }

    // A 200 x 100 px element centred at the given screen point.
    GameObject* Element(const std::string& name, Vector2 centre) {
        auto* o = GameObject::Create(name, &canvas->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = centre * 2;
        rt->sizeDelta = {400, 200};
        o->AddComponent<Image>();
        return o;
    }
    Button* MakeButton(const std::string& name, Vector2 centre, int* clicks) {
        auto* b = Element(name, centre)->AddComponent<Button>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }

    GameObject* canvas = nullptr;
};

TEST_F(EventSystemTest, PressAndReleaseOnAButtonClicksItOnce) {
    int clicks = 0;
    Button* button = MakeButton("Play", {270, 480}, &clicks);
    Press({270, 480});
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);  // nothing until the release
    MoveTo({280, 470});    // wandering inside keeps it pressed
    EXPECT_TRUE(button->isPressed());
    Release({280, 470});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    Step();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NoClickWhenNotInteractableOrReleasedOutside) {
    int clicks = 0;
    Button* button = MakeButton("Pause", {270, 480}, &clicks);
    button->interactable = false;
    Press({270, 480});
    EXPECT_FALSE(button->isPressed());
    Release({270, 480});
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    Press({270, 480});
    MoveTo({270, 700});  // slid off: the press shows released
    EXPECT_FALSE(button->isPressed());
    Release({270, 700});
    EXPECT_EQ(clicks, 0);

    // Pressing elsewhere and releasing on the button is not a click either.
    Press({20, 20});
    Release({270, 480});
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, TopmostElementTakesThePress) {
    int below = 0, above = 0, popup = 0;
    MakeButton("Below", {270, 480}, &below);
    MakeButton("Above", {300, 480}, &above);  // later sibling: drawn on top where they overlap
    Press({290, 480});
    Release({290, 480});
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    // A higher canvas covers both, and a plain image on it blocks the press.
    auto* overlay = GameObject::Create("Overlay");
    overlay->AddComponent<Canvas>()->sortingOrder = 10;
    auto* blocker = GameObject::Create("Blocker", &overlay->transform());
    blocker->AddComponent<RectTransform>()->Stretch();
    blocker->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    auto* dialogButton = GameObject::Create("Ok", &overlay->transform());
    dialogButton->AddComponent<RectTransform>()->sizeDelta = {200, 100};  // centred, 100 x 50 px
    dialogButton->AddComponent<Image>();
    dialogButton->AddComponent<Button>()->AddListener([&] { ++popup; });
    EXPECT_TRUE(EventSystem::RaycastTop({290, 600}) == blocker);
    Press({300, 600});  // on the blocker, above the buttons below
    Release({300, 600});
    Press({300, 480});  // on the dialog's button, over the "Above" button
    Release({300, 480});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(popup, 1);

    // Once hidden, the overlay no longer catches anything.
    overlay->SetActive(false);
    Press({290, 480});
    Release({290, 480});
    EXPECT_EQ(above, 2);
}

TEST_F(EventSystemTest, PointerOverUiAndTouchInput) {
    int clicks = 0;
    MakeButton("Shop", {270, 100}, &clicks);
    Step([] { Input::MouseMove({270, 100}); });
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Step([] { Input::MouseMove({270, 600}); });
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    // A finger works the same way.
    Step([] { Input::TouchDown(3, {260, 110}); });
    Step([] { Input::TouchUp(3, {260, 110}); });
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SliderFollowsPressAndDrag) {
    auto* o = Element("Power", {270, 480});  // x 170..370 px
    auto* slider = o->AddComponent<Slider>();
    slider->maxValue = 20;
    auto* fillObject = GameObject::Create("Fill", &o->transform());
    fillObject->AddComponent<RectTransform>()->Stretch();
    slider->fillImage = fillObject->AddComponent<Image>();
    float reported = -1;
    slider->onValueChanged.AddListener([&](float v) { reported = v; });

    Press({220, 480});
    EXPECT_NEAR(slider->value(), 5, 1e-3f);
    MoveTo({320, 480});
    EXPECT_NEAR(slider->value(), 15, 1e-3f);
    EXPECT_NEAR(reported, 15, 1e-3f);
    EXPECT_NEAR(slider->fillImage->fillAmount(), 0.75f, 1e-4f);
    MoveTo({900, 480});  // past the end: clamped
    Release({900, 480});
    EXPECT_FLOAT_EQ(slider->value(), 20);

    slider->SetValue(25);  // code can set it too, clamped the same way
    EXPECT_FLOAT_EQ(slider->value(), 20);
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(reported, 20);
    EXPECT_NEAR(slider->fillImage->fillAmount(), 0.1f, 1e-5f);
}

class ScrollViewTest : public EventSystemTest {
  protected:
    void SetUp() override {
        EventSystemTest::SetUp();
        // Viewport 400 x 400 px in the middle; content 2000 units (1000 px) tall, top-aligned.
        view = GameObject::Create("View", &canvas->transform());
        view->AddComponent<RectTransform>()->sizeDelta = {800, 800};
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        auto* contentObject = GameObject::Create("Content", &view->transform());
        content = contentObject->AddComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 2000};
        scroll->content = content;
        item = GameObject::Create("Level 1", &contentObject->transform());
        auto* rt = item->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->anchoredPosition = {0, -400};  // 100 x 100 px centred on (270, 480) before scrolling
        rt->sizeDelta = {200, 200};
        item->AddComponent<Image>();
        itemButton = item->AddComponent<Button>();
        itemButton->AddListener([this] { ++clicks; });
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* item = nullptr;
    Button* itemButton = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, DragMovesContentThenGlidesAndStops) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top in view
    Press({270, 400});
    for (int i = 1; i <= 5; ++i) MoveTo({270, 400 + 20.f * float(i)});
    // 100 px of finger is 200 canvas units of content.
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
    Release({270, 500});
    float atRelease = content->anchoredPosition.y;
    Step();
    EXPECT_GT(content->anchoredPosition.y, atRelease);  // keeps moving after the finger left
    EXPECT_GT(scroll->velocity.y, 0);
    float speedAfterRelease = scroll->velocity.y;
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_LT(scroll->velocity.y, speedAfterRelease);  // slowing down
    for (int i = 0; i < 600; ++i) Step();
    EXPECT_FLOAT_EQ(scroll->velocity.y, 0);
    float rest = content->anchoredPosition.y;
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, rest);
    EXPECT_GT(rest, 200);
    EXPECT_LE(rest, 1200 + 1e-3f);  // never further than the content's far end
    EXPECT_EQ(clicks, 0);           // the swipe began on the item but was no tap
}

TEST_F(ScrollViewTest, ElasticEdgeSpringsBackAndClampedStopsHard) {
    Press({270, 500});
    MoveTo({270, 420});
    MoveTo({270, 300});  // pulls the top edge down past the viewport's top
    EXPECT_LT(content->anchoredPosition.y, 0);
    EXPECT_GT(content->anchoredPosition.y, -400);  // resists: less than the finger travelled
    Release({270, 300});
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Press({270, 500});
    MoveTo({270, 300});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    Release({270, 300});

    scroll->SetVerticalNormalizedPosition(0);  // bottom in view
    EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
}

TEST_F(ScrollViewTest, TapOnAnItemStillClicksAndClippedItemsDoNot) {
    Press({270, 480});
    Release({272, 482});  // jitter under the drag threshold
    EXPECT_EQ(clicks, 1);
    // Half scrolled out past the viewport's top (680 px): the part outside is clipped away.
    content->anchoredPosition = Vector2{content->anchoredPosition.x, 440};  // item now spans 650..750 px
    Press({270, 720});
    Release({270, 720});
    EXPECT_EQ(clicks, 1);
    Press({270, 670});
    Release({270, 670});
    EXPECT_EQ(clicks, 2);
}

// Game code as it reads the pointer: in its update, once a frame, what the UI left it.
class PointerProbe : public Component {
  public:
    std::vector<bool> taken;  // one entry a frame while the pointer is down or just released
    void Update() override {
        if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
            taken.push_back(EventSystem::PointerTaken());
    }
};

TEST_F(EventSystemTest, UiThatTakesPressesHoldsTheWholeGestureBeforeGameCodeReadsIt) {
    canvas->AddComponent<PressTaker>();
    int clicks = 0;
    MakeButton("Pause", {270, 880}, &clicks);
    auto* hints = GameObject::Create("Hints");
    hints->AddComponent<Canvas>()->sortingOrder = 5;  // shown, but takes nothing
    auto* card = GameObject::Create("Card", &hints->transform());
    auto* rt = card->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = Vector2{270, 300} * 2;
    rt->sizeDelta = {400, 200};
    card->AddComponent<Image>();
    auto* probe = GameObject::Create("Game")->AddComponent<PointerProbe>();
    EventSystem::EnsureInstalled();

    struct Case {
        const char* what;
        Vector2 press, release;
        bool taken;
    };
    for (const Case& c :
         {Case{"on a control of the HUD, released in the field", {270, 880}, {270, 480}, true},
          Case{"in the open field", {270, 480}, {270, 880}, false},
          Case{"on a card of a canvas that takes nothing", {270, 300}, {270, 300}, false}}) {
        SCOPED_TRACE(c.what);
        probe->taken.clear();
        Press(c.press);
        MoveTo(c.release);
        Release(c.release);
        EXPECT_EQ(probe->taken, std::vector<bool>(3, c.taken)) << "press, move and release alike";
        Step();
        EXPECT_FALSE(EventSystem::PointerTaken()) << "nothing is held after the release";
    }
    EXPECT_EQ(clicks, 0) << "each press left the button before its release";
    Press({270, 880});
    Release({270, 880});
    EXPECT_EQ(clicks, 1) << "the control still gets its click";

    // A modal panel, while open, takes every press wherever it lands.
    auto* shop = GameObject::Create("Shop", &canvas->transform());
    shop->AddComponent<PressTaker>()->modal = true;
    for (bool open : {true, false}) {
        shop->SetActive(open);
        probe->taken.clear();
        Press({270, 480});
        Release({270, 480});
        EXPECT_EQ(probe->taken, std::vector<bool>(2, open)) << (open ? "open" : "closed");
    }
}

}  // namespace
