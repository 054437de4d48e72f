// Every button a player can tap is at least 48 CSS pixels on its short side on a 360-pixel-wide
// phone: the home screen, the map and a level's dialog, the game's controls, the shop, the power
// panel, the pause, rate, lose and win menus, the level editor's every page and its name panel, and
// My levels with its panels. The phone is 360 x 740 CSS pixels at a density of 3
// with the banner band below the game, as the browser lays it out (the game's viewport is then
// 1080 x 2059 pixels, 3 to a CSS pixel).
#include <map>

#include "GameSceneTestSupport.h"
#include "data/OwnLevels.h"
#include "gameplay/PowerUpController.h"
#include "gameplay/ShopController.h"
#include "platform/Button.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/sdl/WindowEvents.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneController.h"
#include "scenes/LevelEditorController.h"
#include "scenes/LevelEditorLaunch.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LevelSelectBuilder.h"
#include "scenes/LevelSelectController.h"
#include "scenes/MenuScenes.h"
#include "scenes/ProgressFileButtons.h"
#include "scenes/SceneNames.h"

namespace {

constexpr int kCssWidth = 360, kCssHeight = 740, kDensity = 3, kBannerPoints = 50;
constexpr float kMinCss = 48;

class ButtonSizes : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        SceneManager::RegisterScene(SceneNames::HomeScene, BuildHomeScene);
        SceneManager::RegisterScene(SceneNames::LevelSelect, BuildLevelSelectScene);
        World::Get().Reset();
        int band = 0;
        const SDL_Rect viewport =
            FitViewportAboveBand(kCssWidth * kDensity, kCssHeight * kDensity, kBannerPoints, band);
        Screen::width = viewport.w;
        Screen::height = viewport.h;
        Screen::bottomBand = band;
    }
    void TearDown() override {
        Screen::width = 540;
        Screen::height = 960;
        Screen::bottomBand = 0;
        GameScene::TearDown();
    }

    static Button* ButtonOf(GameObject* o) {
        for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
            if (Button* b = t->gameObject()->GetComponent<Button>()) return b;
        return nullptr;
    }
    static bool TouchTarget(const GameObject* o) {
        const Image* image = o->GetComponent<Image>();
        const Text* text = o->GetComponent<Text>();
        return (image && image->enabled() && image->raycastTarget) ||
               (text && text->enabled() && text->raycastTarget);
    }

    // Every button a finger can reach on screen (its middle not covered by something else): the
    // touch target is everything that presses it. Returns how many were checked.
    static int ExpectTouchable(const std::string& where) {
        const Rect screen{0, -float(Screen::bottomBand), float(Screen::width),
                          float(Screen::height + Screen::bottomBand)};
        std::map<Button*, Rect> targets;
        for (const auto& object : World::Get().objects()) {
            if (!object->activeInHierarchy() || !TouchTarget(object.get())) continue;
            const auto* rect = object->GetComponent<RectTransform>();
            Button* button = ButtonOf(object.get());
            if (!rect || !button) continue;
            const Rect box = rect->screenRect();
            auto [at, fresh] = targets.try_emplace(button, box);
            if (!fresh) {
                Rect& all = at->second;
                const float x0 = std::min(all.x, box.x), y0 = std::min(all.y, box.y);
                all = {x0, y0, std::max(all.xMax(), box.xMax()) - x0, std::max(all.yMax(), box.yMax()) - y0};
            }
        }
        int checked = 0;
        for (const auto& [button, box] : targets) {
            if (!button->enabled()) continue;  // a greyed-out button counts: it is pressed later
            const Rect seen = Rect::Intersect(box, screen);
            if (seen.width <= 0 || seen.height <= 0) continue;  // scrolled out of view
            const Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
            if (ButtonOf(EventSystem::RaycastTop(middle)) != button) continue;  // under a dialog
            ++checked;
            const float shortSide = std::min(box.width, box.height) / kDensity;
            EXPECT_GE(shortSide, kMinCss)
                << where << ": button " << button->gameObject()->name << " is " << box.width / kDensity
                << " x " << box.height / kDensity << " CSS px";
        }
        return checked;
    }
};

TEST_F(ButtonSizes, HomeMapAndTheLevelDialog) {
    // As the browser build offers them: the progress file buttons on the home screen.
    ProgressFileButtons::Offer({[] {}, [] {}});
    SceneManager::LoadSceneImmediately(SceneNames::HomeScene);
    Frames(40);
    ProgressFileButtons::Offer({});
    EXPECT_GE(ExpectTouchable("home screen"), 6);
    GameLink::Run().unlockedLevel = -1;
    SceneManager::LoadSceneImmediately(SceneNames::LevelSelect);
    ASSERT_TRUE(RunUntil([] {
        GameObject* o = GameObject::Find("LevelSelectController");
        return o && o->GetComponent<LevelSelectController>()->FinishedPositioning;
    }));
    Frames(40);
    EXPECT_GT(ExpectTouchable("level map"), 0);
    auto* map = GameObject::Find("LevelSelectController")->GetComponent<LevelSelectController>();
    map->ShowPlayDialog(1);
    Frames(40);
    EXPECT_GT(ExpectTouchable("level 1's dialog"), 0);
}

TEST_F(ButtonSizes, TheGamesControlsPanelsAndMenus) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(40);
    EXPECT_GT(ExpectTouchable("level 1 in play"), 0);
    ShopController::Instance->ShowShopPanel();
    Frames(40);
    EXPECT_GT(ExpectTouchable("shop"), 0);
    ShopController::Instance->HideShopPanel();
    Frames(40);
    if (PowerUpController* power = PowerUpController::Instance) {
        power->ShowPowerPanel();
        Frames(40);
        EXPECT_GT(ExpectTouchable("power panel"), 0);
        power->HidePowerPanel();
        Frames(40);
    }
    GameSceneController* flow = GameSceneController::instance;
    flow->PauseGame();
    Frames(40);
    EXPECT_GT(ExpectTouchable("pause menu"), 0);
    flow->ResumeButtonAction();
    Frames(40);
    flow->RateMenu->SetActive(true);
    flow->RateMenu->transform().setLocalScale({1, 1, 1});
    EXPECT_GT(ExpectTouchable("rate prompt"), 0);
    flow->RateMenu->SetActive(false);

    record()->RemainBubbleShoot = 0;
    game()->AnnounceDefeated();
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 600));
    Frames(40);
    EXPECT_GT(ExpectTouchable("lose menu"), 0);

    World::Get().Reset();
    InstallLevel(3, {"10,10,10,10,10,10,10,10,10"}, 10, {100, 200, 250});
    StartLevel(3);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Bubble* shot = Launch(Launcher(), {0, 1.f / 7});
    shot->SetBubbleColor(1, 0, false);
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 12));
    Frames(200);
    EXPECT_GT(ExpectTouchable("win menu"), 0);
}

TEST_F(ButtonSizes, TheLevelEditorsPagesAndPanelsAndMyLevels) {
    RegisterLevelEditorScenes();
    EditableLevel level;
    level.Place(0, 5, 10);
    std::string why;
    ASSERT_TRUE(OwnLevels::Save("mine", level, why)) << why;
    LevelEditorSession::Open(level, "mine", "", SceneNames::MyLevels);
    // A verdict with a proposal, so that the button taking it is shown too.
    LevelEditorSession::Current().verdict =
        LevelVerdict::Verdict{10, 9, 4.0, 18, std::array<int, 3>{1, 2, 3}};
    SceneManager::LoadSceneImmediately(SceneNames::LevelEditor);
    Frames(10);
    auto* editor = GameObject::Find("LevelEditor")->GetComponent<LevelEditorController>();
    // Each page with the rows above it: the top bar, the scroll row and the tabs.
    const int pageButtons[] = {11 + 3, 12 + 3, 8, 4};
    for (int page = 0; page < LevelEditorController::PAGES; ++page) {
        editor->ShowPage(page);
        Frames(2);
        EXPECT_EQ(ExpectTouchable("editor page " + std::to_string(page)), 10 + pageButtons[page]) << page;
    }
    editor->Rename();
    Frames(40);
    EXPECT_EQ(ExpectTouchable("the name panel"), 36 + 4) << "every key, OK and Cancel";

    SceneManager::LoadSceneImmediately(SceneNames::MyLevels);
    Frames(10);
    EXPECT_EQ(ExpectTouchable("my levels"), 1 + 3 + 2) << "back, the row's three, new and import";
    ButtonOf(GameObject::Find("More"))->Click();
    Frames(40);
    EXPECT_EQ(ExpectTouchable("a level's panel"), 4);
    ButtonOf(GameObject::Find("Delete"))->Click();
    Frames(60);
    EXPECT_EQ(ExpectTouchable("the question before deleting"), 2);
}

}  // namespace
