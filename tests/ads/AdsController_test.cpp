/*
 * Runs the advertising controller against the local ads and social SDKs, with frames stepped by
 * hand. Creating a controller reads the product settings and starts the social network, and its
 * first frame requests the banner; interstitials are requested and shown by explicit calls. The
 * tests count frames against a three-frame load and read results from the captured log, the SDK
 * counters and the controller's own state. The SDKs and product settings are shared by the whole
 * process, so the fixture resets them around each test.
 */
#include "ads/AdsController.h"

#include <gtest/gtest.h>

#include "ads/AdsLaunch.h"
#include "ads/ProductSettings.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/LocalAdsSdk.h"
#include "platform/LocalBannerView.h"
#include "platform/LocalInterstitialAd.h"
#include "platform/LocalSocialSdk.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {

// Gives each test an empty world, known ad units and one house ad. TearDown resets the world
// before the SDKs, so the controller and its ads go while the SDK state they used is still in
// place.
class AdsControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        LocalAdsSdk::Get().ResetForTests();
        // Three frames leave room to look at an ad while it is still loading.
        LocalAdsSdk::Get().settings.loadFrames = 3;
        LocalAdsSdk::Get().houseAds = {{"Tip", "Card text", "Banner line"}};
        LocalSocialSdk::Get().ResetForTests();
        ProductSettings product;
        product.packageName = "org.example.paws";
        product.BannerAdUnitId = "banner-unit";
        product.InterstitialAdUnitId = "interstitial-unit";
        // Must come before Create(), because the controller copies the ids while it is being
        // created.
        ProductSettings::SetCurrent(product);
    }
    void TearDown() override {
        World::Get().Reset();
        LocalAdsSdk::Get().ResetForTests();
        LocalSocialSdk::Get().ResetForTests();
        ProductSettings::ReloadForTests();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60);
    }
    static AdsController* Create() {
        return Instantiate(AdsController::Template())->GetComponent<AdsController>();
    }
    static LocalInterstitialAd* LocalInterstitial(AdsController* ads) {
        // The controller hands out a const interface, while Close() and card() belong to the local
        // ad. The result is null when no interstitial has been requested.
        return dynamic_cast<LocalInterstitialAd*>(const_cast<IInterstitialAd*>(ads->currentInterstitial()));
    }
};

// The static AdsController::ads decides which controller stays: the first one keeps it across
// scene loads, and a later one finds it taken and destroys itself before it can start the SDKs
// again.
TEST_F(AdsControllerTest, FirstControllerSurvivesSceneLoadsAndALaterOneRemovesItself) {
    AdsController* first = Create();
    EXPECT_EQ(AdsController::ads, first);
    EXPECT_EQ(first->packageName, "org.example.paws");
    EXPECT_EQ(first->BannerAdUnitId, "banner-unit");
    EXPECT_EQ(first->InterstitialAdUnitId, "interstitial-unit");
    Frames(2);
    EXPECT_EQ(LocalSocialSdk::Get().initCalls(), 1);
    EXPECT_EQ(LocalSocialSdk::Get().activateCalls(), 1);  // from the completion callback

    // The next scene: everything else goes, and that scene brings its own controller.
    Ref<AdsController> survivor = first;
    // Going through a Ref matters here: it would read empty if the load had destroyed the
    // controller, where the raw pointer would dangle.
    World::Get().DestroySceneObjects();
    ASSERT_TRUE(survivor);
    GameObject* second = Instantiate(AdsController::Template());
    Ref<GameObject> secondRef = second;
    EXPECT_TRUE(second->isDestroying());  // removed at once
    EXPECT_FALSE(second->activeSelf());
    Frames(2);
    // Destruction is only marked inside Instantiate; the object itself goes during the following
    // frames, which empties the handle.
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdsController::ads, first);
    EXPECT_EQ(LocalSocialSdk::Get().initCalls(), 1);
    EXPECT_EQ(LocalSocialSdk::Get().activateCalls(), 1);
    EXPECT_EQ(LocalAdsSdk::Get().liveAdCount(), 1u);  // one banner, requested once

    // Destroying the surviving controller must also clear the static pointer and release its
    // banner, or the next scene's controller would take itself for a duplicate.
    Destroy(first->gameObject());
    Frames(1);
    EXPECT_EQ(AdsController::ads, nullptr);
    EXPECT_EQ(LocalAdsSdk::Get().liveAdCount(), 0u);
}

// With the network already initialised there is no completion callback to wait for, so the
// controller activates it directly. The three frames show that nothing later initialises or
// activates it a second time.
TEST_F(AdsControllerTest, AlreadyInitialisedSocialNetworkIsOnlyActivated) {
    LocalSocialSdk::Get().ResetForTests(/*initialized=*/true);
    Create();
    EXPECT_EQ(LocalSocialSdk::Get().activateCalls(), 1);  // at once, inside creation
    Frames(3);
    EXPECT_EQ(LocalSocialSdk::Get().initCalls(), 0);
    EXPECT_EQ(LocalSocialSdk::Get().activateCalls(), 1);
}

// The rate is first set to 30, so reading 60 afterwards proves that the controller changed it. The
// banner is null until the first frame because it is created at start, not on waking.
TEST_F(AdsControllerTest, StartShowsABottomBannerAndAsksForSixtyFrames) {
    Time::targetFrameRate = 30;
    Debug::Capture log;
    AdsController* ads = Create();
    EXPECT_EQ(ads->banner(), nullptr);
    Frames(1);
    auto* banner = dynamic_cast<const LocalBannerView*>(ads->banner());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(Time::targetFrameRate, 60);
    EXPECT_EQ(banner->adUnitId(), "banner-unit");
    EXPECT_EQ(banner->size().width, 320);
    EXPECT_EQ(banner->size().height, 50);
    EXPECT_EQ(banner->position(), AdPosition::Bottom);
    // One frame after the request the three-frame load is still running; three more frames are
    // enough to finish it.
    EXPECT_FALSE(log.contains("HandleAdLoaded event received"));
    Frames(3);
    EXPECT_TRUE(log.contains(Debug::Level::Info, "HandleAdLoaded event received"));
    EXPECT_EQ(LocalAdsSdk::Get().lastRequest().items, AdsController::CreateAdRequest().items);
}

TEST_F(AdsControllerTest, RequestCarriesItsSevenItemsInOrder) {
    AdRequest request = AdsController::CreateAdRequest();
    const std::vector<std::string> expected{
        "test device: SIMULATOR", "test device: 0123456789ABCDEF0123456789ABCDEF",
        "keyword: game",          "gender: 2",
        "birthday: 2005-01-01",   "child-directed: false",
        "extra: color_bg=9B30FF",
    };
    // The whole list is compared, so a missing, added or reordered item fails the test. The typed
    // fields are checked separately below, since the SDK keeps them beside the text items.
    EXPECT_EQ(request.items, expected);
    EXPECT_EQ(request.gender, AdRequest::Gender::Female);
    EXPECT_TRUE(request.childDirectedTagged);
    EXPECT_FALSE(request.childDirected);
}

TEST_F(AdsControllerTest, BannerLoadFailureIsOnlyLogged) {
    LocalAdsSdk::Get().settings.failLoads = true;
    LocalAdsSdk::Get().settings.failureMessage = "Network unreachable";
    Debug::Capture log;
    Create();
    // Five frames cover the start and the three-frame load with time to spare, so a retry would
    // show up in the load count.
    Frames(5);
    EXPECT_TRUE(log.contains("HandleFailedToReceiveAd event received with message: Network unreachable"));
    EXPECT_EQ(LocalAdsSdk::Get().loadCount(), 1u);  // nothing retries
}

// Covers both ways of not being ready: no interstitial at all, and one whose load is unfinished.
// Each call logs one line and opens nothing.
TEST_F(AdsControllerTest, ShowBeforeTheLoadFinishedOnlyLogs) {
    AdsController* ads = Create();
    Frames(1);
    Debug::Capture log;
    ads->ShowInterstitial();  // none requested at all
    ads->RequestInterstitial();
    Frames(1);
    ads->ShowInterstitial();  // still loading
    // The count can be exact because the banner was requested a frame before the capture and has
    // not finished loading either.
    EXPECT_EQ(log.count(Debug::Level::Info), 2u);
    EXPECT_EQ(log.entries().at(0).text, "Interstitial is not ready yet");
    EXPECT_EQ(log.entries().at(1).text, "Interstitial is not ready yet");
    EXPECT_FALSE(ads->_isInterstitialopen);
    EXPECT_EQ(GameObject::Find("AdInterstitial"), nullptr);
}

// Follows two interstitials through their life. The first is closed by hand and cannot be shown
// again; the second runs out its time. The open flag has to follow the ad's events in both cases.
TEST_F(AdsControllerTest, InterstitialOpensOnShowAndClosesOnATapOrByItself) {
    LocalAdsSdk::Get().settings.interstitialSeconds = 1;
    AdsController* ads = Create();
    Frames(1);
    Debug::Capture log;
    ads->RequestInterstitial();
    Frames(3);
    EXPECT_TRUE(log.contains("HandleInterstitialLoaded event received"));
    EXPECT_EQ(LocalAdsSdk::Get().lastRequest().items, AdsController::CreateAdRequest().items);

    ads->ShowInterstitial();
    EXPECT_TRUE(ads->_isInterstitialopen);  // opening is raised inside the call
    LocalInterstitialAd* ad = LocalInterstitial(ads);
    ASSERT_NE(ad, nullptr);
    ASSERT_NE(ad->card(), nullptr);
    EXPECT_NE(GameObject::Find("Title"), nullptr);
    ad->Close();  // what a tap on the card does
    EXPECT_FALSE(ads->_isInterstitialopen);
    Frames(1);
    EXPECT_EQ(GameObject::Find("AdInterstitial"), nullptr);
    ads->ShowInterstitial();  // one ad shows once
    EXPECT_TRUE(log.contains("Interstitial is not ready yet"));

    // The next one is left alone: it closes after its second.
    ads->RequestInterstitial();
    Frames(3);
    ads->ShowInterstitial();
    EXPECT_TRUE(ads->_isInterstitialopen);
    // At 1/60 s a frame, 30 frames are half of the card's second, and the next 31 bring it to 61
    // frames, just past the end.
    Frames(30);
    EXPECT_TRUE(ads->_isInterstitialopen);
    Frames(31);
    EXPECT_FALSE(ads->_isInterstitialopen);
}

TEST_F(AdsControllerTest, CardKeepsTimeWhileTheGameIsPaused) {
    LocalAdsSdk::Get().settings.interstitialSeconds = 0.5f;
    AdsController* ads = Create();
    ads->RequestInterstitial();
    Frames(4);
    ads->ShowInterstitial();
    Time::timeScale = 0;  // a paused menu stops game time, not the card's
    // The card lasts 0.5 s, which is 30 frames, so 31 frames are enough only if it counts unscaled
    // time.
    Frames(31);
    EXPECT_FALSE(ads->_isInterstitialopen);
}

TEST_F(AdsControllerTest, FailedInterstitialLogsTheMessageRightAfterThePrefix) {
    LocalAdsSdk::Get().settings.failLoads = true;
    LocalAdsSdk::Get().settings.failureMessage = "No fill";
    AdsController* ads = Create();
    // The capture starts after this wait, so the single entry expected below can only come from
    // the interstitial.
    Frames(5);  // the banner's failure comes first
    Debug::Capture log;
    ads->RequestInterstitial();
    Frames(3);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text, "HandleInterstitialFailedToLoad event received with message: No fill");
    ads->ShowInterstitial();
    EXPECT_FALSE(ads->_isInterstitialopen);
}

// A controller holds one interstitial at a time. A second request drops the first while it is
// still loading, and the dropped one must neither stay alive in the SDK nor report a load.
TEST_F(AdsControllerTest, EachRequestReplacesTheEarlierInterstitial) {
    AdsController* ads = Create();
    // Without this wait the banner's own load message would fall into the capture and make the
    // count 2.
    Frames(5);  // the banner has loaded
    ads->RequestInterstitial();
    const IInterstitialAd* first = ads->currentInterstitial();
    ads->RequestInterstitial();
    EXPECT_NE(ads->currentInterstitial(), first);
    EXPECT_EQ(LocalAdsSdk::Get().liveAdCount(), 2u);  // the banner and the newest interstitial
    Debug::Capture log;
    Frames(3);
    EXPECT_EQ(log.count(Debug::Level::Info), 1u);  // only the newest one reports
}

// Goes through the three launch modes: On creates a controller, Off creates none, and Fail creates
// one whose loads fail.
TEST_F(AdsControllerTest, LaunchModeDecidesWhetherScenesHoldAController) {
    struct Case {
        ProductSettings::AdsMode mode;
        bool controller, failing;
    };
    for (Case c :
         {Case{ProductSettings::AdsMode::On, true, false}, Case{ProductSettings::AdsMode::Off, false, false},
          Case{ProductSettings::AdsMode::Fail, true, true}}) {
        // Removes the controller of the previous case; otherwise Off would still find one.
        World::Get().Reset();
        AdsLaunch::Configure(c.mode);
        AdsLaunch::AddToScene();
        EXPECT_EQ(AdsController::ads != nullptr, c.controller) << int(c.mode);
        EXPECT_EQ(LocalAdsSdk::Get().settings.failLoads, c.failing) << int(c.mode);
        EXPECT_FALSE(LocalAdsSdk::Get().houseAds.empty()) << "the cards are the game's own tips";
    }
    // TearDown does not call Configure, so the launch choice is cleared here to keep it from
    // reaching later tests.
    AdsLaunch::Configure(std::nullopt);  // back to the product setting: on
    EXPECT_TRUE(AdsLaunch::Enabled());
}

}  // namespace
