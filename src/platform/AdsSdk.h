#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/AdViews.h"

// The advertising network: makes banner views and interstitials.
class IAdsSdk {
  public:
    virtual ~IAdsSdk() = default;
    virtual std::unique_ptr<IBannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                          AdPosition position) = 0;
    virtual std::unique_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
};

// The social network's start-up: it must know that the application was started.
class ISocialSdk {
  public:
    virtual ~ISocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the SDK; onInitComplete runs once it is ready (on a later frame).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Records that the application was started.
    virtual void ActivateApp() = 0;
};

// The SDKs the game talks to. Both default to the local stand-ins, which never touch the
// network; another build could plug in real ones here.
namespace AdsSdk {
IAdsSdk& Ads();
ISocialSdk& Social();
void SetAds(IAdsSdk* sdk);        // null restores the local stand-in
void SetSocial(ISocialSdk* sdk);  // null restores the local stand-in
}  // namespace AdsSdk
