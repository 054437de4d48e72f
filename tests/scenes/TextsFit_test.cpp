// Every text the game shows stays inside its panel or button (and on the screen), in a phone-
// shaped, a small and a wide window: the menus and cards of every scene, the map's dialog for
// every level, every first-time card, every house-ad tip on the banner and the full-screen card,
// and the card of a level that cannot be loaded. Texts are measured with the fonts they are drawn
// with; a label longer than its box is drawn smaller (TextMetrics), which is what this holds.
// All of it in every shipped language and in the pseudo-language, where every text is accented
// and 40 % longer: a text drawn there in plain ASCII never went through the catalogue.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameSceneTestSupport.h"
#include "ads/AdsController.h"
#include "ads/AdsLaunch.h"
#include "ads/HouseAdTips.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/PowerUpController.h"
#include "gameplay/ShopController.h"
#include "platform/Camera.h"
#include "platform/Image.h"
#include "platform/Language.h"
#include "platform/LocalAdsSdk.h"
#include "platform/LocalInterstitialAd.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/TextMetrics.h"
#include "platform/Tween.h"
#include "platform/sdl/TextMeasurer.h"
#include "scenes/FirstTimeHints.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneController.h"
#include "scenes/LanguageMenu.h"
#include "scenes/LevelSelectBuilder.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/MenuScenes.h"
#include "scenes/SceneNames.h"
#include "scenes/SelectLevel.h"

namespace {

struct Shape {
    int width, height;  // the game's viewport: a 1280 x 720 window shows a 405 x 720 one
};
constexpr Shape kShapes[] = {{540, 960}, {360, 640}, {405, 720}};

// English, every language of po/LINGUAS and the pseudo-language.
std::vector<std::string> Languages() {
    std::vector<std::string> codes{"en"};
    std::istringstream shipped(BP_SHIPPED_LANGUAGES);
    for (std::string code; shipped >> code;) codes.push_back(code);
    codes.push_back("qps");
    return codes;
}

// Drawn words with no letter beyond ASCII, in the pseudo-language: a text that was never
// translated. Numbers and a language's own name (the language setting's) are the same in every
// language.
bool UntranslatedInPseudo(const GameObject* object, const std::string& text) {
    if (Language::Current() != "qps") return false;
    for (const Transform* t = &object->transform(); t; t = t->parent())
        if (t->gameObject()->name.rfind(LanguageMenu::kOwnNamePrefix, 0) == 0) return false;
    bool letters = false;
    for (unsigned char c : text) {
        if (c >= 0x80) return false;
        letters = letters || std::isalpha(c);
    }
    return letters;
}

class TextsFit : public GameScene, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        ASSERT_TRUE(Language::Use(GetParam())) << "no catalogue for " << GetParam();
        InstallTextMeasurer();
        // Every language wins its levels: the rate prompt would come before the sixth win menu.
        GameLink::Run().winsSinceRatePrompt = 0;
        ASSERT_TRUE(TextMetrics::Measure("Ag", 40, false).has_value()) << "no DejaVu Sans to measure with";
        SceneManager::RegisterScene(SceneNames::TransitionScene, BuildTransitionScene);
        SceneManager::RegisterScene(SceneNames::HomeScene, BuildHomeScene);
        SceneManager::RegisterScene(SceneNames::LevelSelect, BuildLevelSelectScene);
    }
    void TearDown() override {
        Screen::width = 540;
        Screen::height = 960;
        Screen::bottomBand = 0;
        AdsLaunch::Configure(std::nullopt);
        LocalAdsSdk::Get().ResetForTests();
        TextMetrics::SetMeasurer({});
        Language::Use("en");
        GameScene::TearDown();
    }
    static void UseShape(Shape s) {
        World::Get().Reset();
        Screen::width = s.width;
        Screen::height = s.height;
        Screen::bottomBand = int(std::lround(50.0 * s.height / 640));
    }
    // Panels and cards at their full size: growing ones are checked once grown.
    static void Settle(int frames = 40) { Frames(frames); }

    // Every UI text on screen, drawn inside the nearest picture it sits on (a caption below a
    // button: the panel round both) and inside the screen (with the banner band below it).
    static void ExpectFit(const std::string& where) {
        const Rect screen{0, -float(Screen::bottomBand), float(Screen::width),
                          float(Screen::height + Screen::bottomBand)};
        constexpr float kSlack = 1.5f;  // pixels: rounding of the drawn glyphs
        for (const auto& object : World::Get().objects()) {
            if (!object->activeInHierarchy() || object->name == "Outline") continue;
            const Text* text = object->GetComponent<Text>();
            const auto* rect = object->GetComponent<RectTransform>();
            if (!text || !rect || !text->enabled() || text->text.empty() || text->color.a <= 0) continue;
            const UiSpace space = rect->space();
            const Rect box = space.ScreenBounds();
            if (box.width < 1 || box.height < 1) continue;  // not grown yet, or a collapsed stamp
            const Rect seen = Rect::Intersect(box, screen);
            if (seen.width <= 0 || seen.height <= 0) continue;  // scrolled out of view: not drawn
            const Vector2 middle{box.x + box.width / 2, box.y + box.height / 2};
            const Rect drawn = TextMetrics::Lay(*text, space).bounds;
            Rect inside = screen;
            std::string container = "the screen";
            for (Transform* t = object->transform().parent(); t; t = t->parent()) {
                const GameObject* holder = t->gameObject();
                const auto* holderRect = holder->GetComponent<RectTransform>();
                if (!holder->GetComponent<Image>() || !holderRect) continue;
                const Rect r = holderRect->screenRect();
                if (r.width >= screen.width * 0.99f && r.height >= Screen::height * 0.99f) continue;
                // A caption under a button belongs to the panel round both, not to the button.
                if (!r.Contains(middle)) continue;
                inside = Rect::Intersect(r, screen);
                container = holder->name;
                break;
            }
            const bool fits = drawn.x >= inside.x - kSlack && drawn.xMax() <= inside.xMax() + kSlack &&
                              drawn.y >= inside.y - kSlack && drawn.yMax() <= inside.yMax() + kSlack;
            EXPECT_TRUE(fits) << where << " at " << Screen::width << "x" << Screen::height << ": \""
                              << text->text.get() << "\" (" << object->name << ") is drawn " << drawn.x
                              << ".." << drawn.xMax() << " x " << drawn.y << ".." << drawn.yMax()
                              << ", outside " << container << " " << inside.x << ".." << inside.xMax()
                              << " x " << inside.y << ".." << inside.yMax();
            EXPECT_FALSE(UntranslatedInPseudo(object.get(), text->text))
                << where << ": \"" << text->text.get() << "\" (" << object->name << ") is not translated";
        }
    }
};

TEST_P(TextsFit, TheLoadingHomeAndMapScreensAndEveryLevelsDialog) {
    for (Shape shape : kShapes) {
        UseShape(shape);
        LoadingSceneController::Next().graphic = true;
        LoadingSceneController::Next().scene = SceneNames::HomeScene;
        SceneManager::LoadSceneImmediately(SceneNames::TransitionScene);
        Frames(2);
        ExpectFit("loading screen");
        SceneManager::LoadSceneImmediately(SceneNames::HomeScene);
        Settle();
        ExpectFit("home screen");
        GameObject::Find("HomeCanvas")->GetComponent<LanguageMenu>()->Show();
        Settle();
        ExpectFit("language setting");

        GameLink::Run().unlockedLevel = -1;
        SceneManager::LoadSceneImmediately(SceneNames::LevelSelect);
        ASSERT_TRUE(RunUntil([] {
            GameObject* o = GameObject::Find("LevelSelectController");
            return o && o->GetComponent<LevelSelectController>()->FinishedPositioning;
        }));
        auto* map = GameObject::Find("LevelSelectController")->GetComponent<LevelSelectController>();
        GameObject::Find("Level9")->GetComponent<SelectLevel>()->Select();  // locked: its notice
        Frames(3);
        ExpectFit("map with a locked level's notice");
        for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level) {
            map->ShowPlayDialog(level);
            Frames(2);
            ASSERT_TRUE(map->playDialogShown()) << level;
            Tween::Kill(map->ConfirmPlayPopup.get());
            map->ConfirmPlayPopup->transform().setLocalScale({1, 1, 1});
            map->HighScoreText->text = "2147483647";  // the widest score a save can hold
            ExpectFit("play dialog of level " + std::to_string(level));
            map->ConfirmPlayMenu->SetActive(false);
        }
    }
}

TEST_P(TextsFit, TheGamesMenusCardsAndEveryFirstTimeCard) {
    for (Shape shape : kShapes) {
        UseShape(shape);
        StartLevel(1);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        Settle();
        ExpectFit("level 1 in play");

        // Every first-time card, on the card as a game shows it.
        FirstTimeHints* hints = GameObject::Find("HintCanvas")->GetComponent<FirstTimeHints>();
        std::vector<FirstTimeHints::Hint> cards{FirstTimeHints::BankShotHint()};
        for (int kind = 1; kind <= 27; ++kind)
            for (int special = 0; special <= 4; ++special)
                if (auto hint = FirstTimeHints::HintFor(kind, special); !hint.key.empty())
                    cards.push_back(hint);
        for (const auto& hint : cards) {
            hints->title->text = hint.title;
            hints->body->text = hint.body;
            hints->card->SetActive(true);
            hints->card->transform().setLocalScale({1, 1, 1});
            ExpectFit("first-time card " + hint.key);
        }
        hints->card->SetActive(false);

        ShopController::Instance->ShowShopPanel();
        Settle();
        ExpectFit("shop");
        ShopController::Instance->HideShopPanel();
        Settle();
        if (PowerUpController* power = PowerUpController::Instance) {
            power->ShowPowerPanel();
            Settle();
            ExpectFit("power panel");
            power->HidePowerPanel();
            Settle();
        }
        GameSceneController* flow = GameSceneController::instance;
        flow->PauseGame();
        Settle();
        ExpectFit("pause menu");
        flow->ResumeButtonAction();
        Settle();
        flow->RateMenu->SetActive(true);
        flow->RateMenu->transform().setLocalScale({1, 1, 1});
        ExpectFit("rate prompt");
        flow->RateMenu->SetActive(false);

        // Lost with a second chance on offer, the score at its widest.
        record()->RemainBubbleShoot = 0;
        record()->CurrentScore = 9999999;
        game()->AnnounceDefeated();
        ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 600));
        Settle();
        ExpectFit("lose menu");

        // A won level's menu with long numbers.
        World::Get().Reset();
        InstallLevel(3, {"10,10,10,10,10,10,10,10,10"}, 10, {100, 200, 250});
        StartLevel(3);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        record()->CurrentScore = 9999999;
        Bubble* shot = Launch(Launcher(), {0, 1.f / 7});
        shot->SetBubbleColor(1, 0, false);
        ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 12));
        Settle(200);
        ExpectFit("win menu");
    }
}

TEST_P(TextsFit, TheEndlessGamesMenus) {
    if (!GameSceneHasEndlessBoard()) GTEST_SKIP() << "no endless board in this build";
    for (Shape shape : kShapes) {
        UseShape(shape);
        GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
        Utilities::PlayerPrefs::SetInt("EndlessHighScore", 1999999);
        StartLevel(1);
        ASSERT_TRUE(RunUntil([] { return game() && game()->gameStarted; }, 600));
        Settle();
        ExpectFit("endless game");
        record()->CurrentScore = 9999999;
        game()->AnnounceDefeated();
        ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 900));
        Settle();
        ExpectFit("endless game over");
    }
}

TEST_P(TextsFit, EveryHouseAdTipOnTheBannerAndTheFullScreenCard) {
    for (Shape shape : kShapes) {
        UseShape(shape);
        LocalAdsSdk::Get().ResetForTests();
        AdsLaunch::Configure(ProductSettings::AdsMode::On);
        LocalAdsSdk::Get().settings.loadFrames = 2;
        LocalAdsSdk::Get().settings.bannerRefreshSeconds = 0.1f;
        SceneManager::LoadSceneImmediately(SceneNames::HomeScene);
        Settle();
        const size_t tips = HouseAdTips().size();
        for (size_t i = 0; i < tips * 2; ++i) {
            Frames(7);  // the next card on the banner
            ASSERT_TRUE(GameObject::Find("Strip") && GameObject::Find("Strip")->activeInHierarchy());
            ExpectFit("banner");
        }
        for (size_t i = 0; i < tips; ++i) {
            auto* ads = dynamic_cast<AdsController*>(AdsController::ads);
            ASSERT_NE(ads, nullptr);
            ads->RequestInterstitial();
            Frames(4);
            ads->ShowInterstitial();
            Frames(20);
            ASSERT_TRUE(ads->_isInterstitialopen) << "the card is up";
            ExpectFit("full-screen card");
            auto* card =
                dynamic_cast<LocalInterstitialAd*>(const_cast<IInterstitialAd*>(ads->currentInterstitial()));
            ASSERT_NE(card, nullptr);
            card->Close();
            Frames(2);
        }
    }
}

// The card of a level that cannot be loaded is world text on a picture 4 units wide.
TEST_P(TextsFit, TheCardOfALevelThatCannotBeLoadedWithALongReason) {
    const auto folder =
        std::filesystem::path(::testing::TempDir()) / ("bp-fit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "levels");
    for (int n = 1; n <= GlobalData::LEVEL_COUNT; ++n)
        std::filesystem::copy_file(
            std::filesystem::path(BP_SOURCE_ASSETS) / "levels" / ("Level" + std::to_string(n)),
            folder / "levels" / ("Level" + std::to_string(n)));
    std::ofstream(folder / "levels" / "Level117")
        << "<Game><Row>2</Row><Row0>10,10,10,10,10,10,10,10,10</Row0><Row1>10,10,supercalifragilistic"
           "expialidocious_and_a_cell_value_that_goes_on_and_on,10</Row1><Star1>1</Star1><Move>5</Move></"
           "Game>";
    const std::string previous = Resources::Root();
    Resources::SetRoot(folder.string());
    GlobalData::ClearLevelData();
    GlobalData::LoadLevelData();
    for (Shape shape : kShapes) {
        UseShape(shape);
        StartLevel(117);
        Frames(60);
        GameObject* panel = GameObject::Find("LevelError");
        ASSERT_NE(panel, nullptr);
        ASSERT_FALSE(game()->levelError.empty());
        const float panelWidth = 4.0f * TextMetrics::kFitWidth;
        for (Transform* child : panel->transform().children()) {
            const TextMesh* line = child->gameObject()->GetComponent<TextMesh>();
            if (!line) continue;
            // Measured at 100 pixels a unit: the width in world units.
            const float width =
                TextMetrics::Measure(line->text, line->fontSize * 100, line->bold)->width / 100;
            EXPECT_LE(width, panelWidth)
                << "\"" << line->text.get() << "\" at " << shape.width << "x" << shape.height;
        }
    }
    GlobalData::ClearLevelData();
    Resources::SetRoot(previous);
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsFit, ::testing::ValuesIn(Languages()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
