#pragma once
#include <memory>
#include <string>

#include "gameplay/IAdsController.h"
#include "platform/AdRequest.h"
#include "platform/AdViews.h"
#include "platform/Prefab.h"

// The game's one contact with the advertising and social networks. The first controller
// survives every scene load and starts the social network; a later scene's duplicate removes
// itself. It shows a banner from its first frame and loads and shows interstitials when the
// game scene asks.
class AdsController : public IAdsController {
  public:
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;

    void RequestInterstitial() override;
    void ShowInterstitial() override;

    void HandleAdLoaded(const void* sender, const AdEventArgs& args);
    void HandleAdFailedToLoad(const void* sender, const AdFailedToLoadEventArgs& args);
    void HandleAdOpened(const void* sender, const AdEventArgs& args);
    void HandleAdClosed(const void* sender, const AdEventArgs& args);
    void HandleAdLeftApplication(const void* sender, const AdEventArgs& args);
    void HandleInterstitialLoaded(const void* sender, const AdEventArgs& args);
    void HandleInterstitialFailedToLoad(const void* sender, const AdFailedToLoadEventArgs& args);
    void HandleInterstitialOpened(const void* sender, const AdEventArgs& args);
    void HandleInterstitialClosed(const void* sender, const AdEventArgs& args);
    void HandleInterstitialLeftApplication(const void* sender, const AdEventArgs& args);

    // The request every load sends (test devices, targeting, the background colour).
    static AdRequest CreateAdRequest();

    // What the tests look at.
    const IBannerView* banner() const { return bannerView.get(); }
    const IInterstitialAd* currentInterstitial() const { return interstitial.get(); }

    // A scene's controller object, its ids set from the product settings.
    static Prefab Template();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void RequestBanner();

    std::unique_ptr<IBannerView> bannerView;
    std::unique_ptr<IInterstitialAd> interstitial;
};
