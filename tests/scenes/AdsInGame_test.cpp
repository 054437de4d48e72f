// The advertising controller and the local network in the real scene flow.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SceneFlowTestSupport.h"
#include "ads/AdsController.h"
#include "ads/AdsLaunch.h"
#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
#include "platform/Debug.h"
#include "platform/LocalAdsSdk.h"
#include "platform/LocalSocialSdk.h"
#include "platform/Text.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneController.h"
#include "scenes/SceneKit.h"

namespace {

class AdsInGame : public SceneFlow {
  protected:
    void SetUp() override {
        SceneFlow::SetUp();
        LocalAdsSdk::Get().ResetForTests();
        LocalSocialSdk::Get().ResetForTests();
        AdsLaunch::Configure(ProductSettings::AdsMode::On);
        // Three frames keep a load asynchronous yet finished long before Play returns, so tests
        // can expect a ready card straight away.
        LocalAdsSdk::Get().settings.loadFrames = 3;
        GlobalData::LoadLevelData();
    }
    void TearDown() override {
        // A failed ASSERT leaves a test before its own reset of the band, so it is cleared here as
        // well.
        Screen::bottomBand = 0;
        SceneFlow::TearDown();
        AdsLaunch::Configure(std::nullopt);
        LocalAdsSdk::Get().ResetForTests();
        LocalSocialSdk::Get().ResetForTests();
        GameSceneController::needShowFade = false;
    }
    // Both are looked up afresh at every call, because a restart replaces the scene and a pointer
    // kept from before it would be stale. game() can be null while a scene is loading, hence the
    // checks in the waits.
    static GameSceneController* flow() { return GameSceneController::instance; }
    static GameplayController* game() { return GameplayController::Instance; }

    void Play(int level) {
        // The session has to be in place before the scene opens, which takes its level from it.
        // The wait allows up to 900 frames, 15 seconds at 60 a second.
        GameLink::NextGame() = GameSession::Puzzle(level);
        Open(SceneNames::GameSceneHybrid);
        ASSERT_TRUE(UiDriver::RunUntil([] { return game() && game()->gameStarted; }, 900));
    }
    // Ends the game with a stand-in end menu on screen, as the end sequences leave it.
    static void EndWithMenu() {
        // Setting the end state by hand spares the test a lost game and its end sequence; DoAction
        // then finds a finished game with a menu showing.
        game()->gameEnded = true;
        game()->state.rules.outcome = GameplayController::Outcome::Lost;
        GameObject* menu =
            SceneKit::MakePanel(SceneKit::MakeCanvas("TestMenus", 10), "LoseMenu", {800, 800}, "");
        menu->SetActive(true);
        flow()->LoseMenu = menu;
    }
};

TEST_F(AdsInGame, MenuActionWaitsForTheCardAndGoesOnInTheFrameAfterATapClosesIt) {
    Play(4);
    IAdsController* ads = IAdsController::ads;
    ASSERT_NE(ads, nullptr) << "the game scene holds the controller";
    EndWithMenu();
    flow()->DoAction(1);  // restart: first the interstitial the scene asked for as it started
    ASSERT_TRUE(ads->_isInterstitialopen);
    GameObject* shade = GameObject::Find("Shade");
    ASSERT_NE(shade, nullptr);
    UiDriver::Frames(30);
    EXPECT_EQ(Scene(), SceneNames::GameSceneHybrid) << "nothing moves on under the card";
    EXPECT_TRUE(ads->_isInterstitialopen);

    ui.Tap(shade);  // the card takes the tap; closed as the tap ends
    EXPECT_FALSE(ads->_isInterstitialopen);
    UiDriver::Frame();
    EXPECT_EQ(Scene(), SceneNames::TransitionScene) << "the restart runs in the first frame after";
    ASSERT_TRUE(ReachScene(SceneNames::GameSceneHybrid, 60));
    UiDriver::Frames(2);
    // The pointer was taken before the restart, so equality shows that the same object survived
    // the scene change, and the single init call that no second start-up took place.
    EXPECT_EQ(IAdsController::ads, ads) << "the first controller lives on; the new scene's one left";
    EXPECT_EQ(LocalSocialSdk::Get().initCalls(), 1);
    EXPECT_EQ(LocalAdsSdk::Get().liveAdCount(), 2u) << "one banner and the newest interstitial";
}

// Return, Space or the back key also close the card; the back key must not then leave for the
// map in place of the action the player chose.
TEST_F(AdsInGame, AKeyThatClosesTheCardLeavesTheChosenActionToRun) {
    for (KeyCode key : {KeyCode::Escape, KeyCode::Return}) {
        SCOPED_TRACE(key == KeyCode::Escape ? "back key" : "Return");
        Play(4);
        EndWithMenu();
        flow()->DoAction(1);  // restart
        ASSERT_TRUE(IAdsController::ads->_isInterstitialopen);
        UiDriver::Frames(5);
        ui.KeyDown(key);
        ui.KeyUp(key);
        EXPECT_FALSE(IAdsController::ads->_isInterstitialopen);
        // Waits for any other scene, not for the expected one, so a back key that led to the map
        // would be caught by the next check.
        ASSERT_TRUE(UiDriver::RunUntil([] { return Scene() != SceneNames::GameSceneHybrid; }, 60));
        EXPECT_EQ(Scene(), SceneNames::TransitionScene) << "the level restarts";
        EXPECT_TRUE(ReachScene(SceneNames::GameSceneHybrid, 120));
    }
}

TEST_F(AdsInGame, WithFailingLoadsTheActionRunsAtOnce) {
    AdsLaunch::Configure(ProductSettings::AdsMode::Fail);
    // Set again after the change of mode, so that the failure too arrives after three frames.
    LocalAdsSdk::Get().settings.loadFrames = 3;
    // Capturing starts before Play because the failed load is reported while the scene starts.
    Debug::Capture log;
    Play(4);
    EndWithMenu();
    flow()->DoAction(1);
    EXPECT_FALSE(IAdsController::ads->_isInterstitialopen);
    EXPECT_TRUE(log.contains("HandleInterstitialFailedToLoad event received with message: "));
    EXPECT_TRUE(log.contains("Interstitial is not ready yet"));
    UiDriver::Frame();
    EXPECT_EQ(Scene(), SceneNames::TransitionScene);
}

TEST_F(AdsInGame, TheBannerHangsInTheBandBelowTheGameAndATapOpensAndClosesIt) {
    Screen::bottomBand = 75;  // what the app keeps below a 540 x 960 game
    Debug::Capture log;
    Play(1);
    GameObject* strip = Named("Strip");
    ASSERT_NE(strip, nullptr);
    // Screen y grows upwards from the game's bottom edge, so the band covers -75 to 0. The strip
    // is 320 x 1.5 = 480 wide and centred on 540 / 2 = 270, which puts its left edge at 30.
    Rect r = strip->GetComponent<RectTransform>()->screenRect();
    Screen::bottomBand = 0;
    EXPECT_FLOAT_EQ(r.yMax(), 0) << "its top edge is the game's bottom edge";
    EXPECT_FLOAT_EQ(r.height, 75);
    EXPECT_FLOAT_EQ(r.width, 480);  // 320 x 50 points at 1.5 pixels a point
    EXPECT_FLOAT_EQ(r.x + r.width / 2, 270);
    EXPECT_TRUE(log.contains("HandleAdLoaded event received"));
    // The band is needed again for the tap: y = -30 lies inside it, below the game's own area.
    Screen::bottomBand = 75;
    ui.TapAt({270, -30});  // a finger in the band
    UiDriver::Frame();
    Screen::bottomBand = 0;
    EXPECT_TRUE(log.contains("HandleAdOpened event received"));
    EXPECT_TRUE(log.contains("HandleAdClosed event received"));
    EXPECT_TRUE(game()->gameStarted) << "the game under it goes on";
}

TEST_F(AdsInGame, ABannerThatCannotLoadLeavesTheBandEmpty) {
    LocalAdsSdk::Get().settings.failLoads = true;
    Debug::Capture log;
    Play(1);
    EXPECT_TRUE(log.contains("HandleFailedToReceiveAd event received with message: "));
    GameObject* banner = Named("AdBanner");
    ASSERT_NE(banner, nullptr);
    // Reached through its parent, since the strip is expected to exist but be inactive.
    Transform* strip = banner->transform().Find("Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_FALSE(strip->gameObject()->activeInHierarchy()) << "no empty strip with an Ad mark";
}

// The banner's current card, as the player reads it.
std::string BannerTitle() {
    // A missing strip, title or text gives an empty string, so callers can test for a card without
    // checking each step.
    GameObject* strip = GameObject::Find("Strip");
    Transform* title = strip ? strip->transform().Find("Title") : nullptr;
    const Text* text = title ? title->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text.get() : std::string();
}

TEST_F(AdsInGame, TheBannerMovesOnByItselfAndNeverInvitesToTheModeBeingPlayed) {
    const float refresh = LocalAdsSdk::Get().settings.bannerRefreshSeconds;
    EXPECT_GE(refresh, 20.f);
    EXPECT_LE(refresh, 30.f);
    Play(1);
    ASSERT_FALSE(BannerTitle().empty());
    // Frames until the card changes by itself.
    auto untilNext = [] {
        const std::string shown = BannerTitle();
        // The limit of 2400 frames is 40 seconds, beyond the longest refresh allowed above; 0
        // means that no change came.
        for (int frame = 1; frame <= 40 * 60; ++frame) {
            UiDriver::Frame();
            if (BannerTitle() != shown) return frame;
        }
        return 0;
    };
    // This first wait starts partway through a card, so its length proves nothing. It ends exactly
    // on a change, which lets the second wait measure a whole period: 1200 frames for a refresh of
    // 20 seconds.
    ASSERT_GT(untilNext(), 0) << "the next card comes by itself";
    EXPECT_NEAR(untilNext(), refresh * 60, 1) << "and each stays up that long";

    if (!GameSceneHasEndlessBoard()) return;
    // In an endless game, over several turns of every card, endless mode is never offered.
    GameLink::NextGame() = GameSession::Endless();
    Open(SceneNames::GameSceneHybrid);
    ASSERT_TRUE(UiDriver::RunUntil([] { return game() && game()->gameStarted; }, 900));
    std::set<std::string> seen;
    // One sample per refresh period, so ten samples follow ten successive turns.
    for (int turn = 0; turn < 10; ++turn) {
        seen.insert(BannerTitle());
        UiDriver::Seconds(refresh);
    }
    EXPECT_FALSE(seen.count("Try Endless mode"));
    // Without this, a banner stuck on one card would pass the check above.
    EXPECT_GE(seen.size(), 3u) << "the other cards still take turns";
}

TEST_F(AdsInGame, InANarrowWindowTheBannerShrinksToTheWidthAndKeepsItsAdMark) {
    Screen::bottomBand = 75;  // a 360 x 960 game keeps the band of a 960-pixel-high one
    // Kept so that the width can be restored below; TearDown resets only the band.
    const int width = Screen::width;
    Screen::width = 360;
    Play(1);
    GameObject* strip = Named("Strip");
    ASSERT_NE(strip, nullptr);
    UiDriver::Frame();
    const Rect r = strip->GetComponent<RectTransform>()->screenRect();
    const Rect mark =
        strip->transform().Find("AdMark")->gameObject()->GetComponent<RectTransform>()->screenRect();
    Screen::bottomBand = 0;
    Screen::width = width;
    // At its usual 480 pixels a centred strip would run from -60 to 420 here and cut off both
    // ends. The exact width of 360 also shows that it shrinks no further than it must.
    EXPECT_GE(r.x, 0.f);
    EXPECT_LE(r.xMax(), 360.f);
    EXPECT_GE(mark.x, 0.f) << "the Ad mark is whole";
    EXPECT_FLOAT_EQ(r.width, 360);
}

}  // namespace
