#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdsSdk.h"
#include "platform/MathTypes.h"

class LocalAd;

// The advertising network stand-in: it behaves like a real one (loads take a few frames,
// then fill or fail; events; a banner strip and a full-screen card) but its only inventory is
// the house cards the game hands it, and it never touches the network.
class LocalAdsSdk : public IAdsSdk {
  public:
    static LocalAdsSdk& Get();

    struct HouseAd {
        std::string title;
        std::string body;        // the card's text; lines break at '\n'
        std::string bannerLine;  // one short line under the title on the banner
        Color accent = Color::FromRGB(0xffb347);
        // What the card invites the player to (empty: nothing in particular); it is not shown
        // while the player is already there (see placeNow).
        std::string promotes = "";
    };
    struct Settings {
        int loadFrames = 12;     // frames from LoadAd to the loaded or failed event
        bool failLoads = false;  // every load fails with failureMessage
        std::string failureMessage = "No fill";
        float interstitialSeconds = 5;    // an open card closes by itself after this (unscaled)
        float bannerRefreshSeconds = 25;  // a loaded banner shows the next card after this (unscaled)
    };
    Settings settings;
    // What the banner and the cards show, in turn; empty gives a plain card.
    std::vector<HouseAd> houseAds;
    // Where the player is now, in the terms of HouseAd::promotes (unset: nowhere in particular).
    std::function<std::string()> placeNow;

    std::unique_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                  AdPosition position) override;
    std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

    // The next house card to show (each call moves on, so cards take turns), passing over those
    // that promote where the player already is.
    HouseAd NextHouseAd();
    // Whether a card may be shown where the player is now.
    bool Fits(const HouseAd& ad) const;
    // Loads and requests made so far (what a network would have been sent).
    size_t loadCount() const { return loads_; }
    const AdRequest& lastRequest() const { return lastRequest_; }
    size_t liveAdCount() const { return ads_.size(); }

    // Restores the default settings and forgets the counters (tests).
    void ResetForTests();

  private:
    friend class LocalAd;
    LocalAdsSdk();
    void Tick();
    std::vector<LocalAd*> ads_;
    size_t nextHouseAd_ = 0;
    size_t loads_ = 0;
    AdRequest lastRequest_;
};
