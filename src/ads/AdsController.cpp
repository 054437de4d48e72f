/*
 * Connects the game to the advertising and social SDKs. Awake settles which controller owns the
 * shared ads pointer, and only that one goes on to request a banner in Start. Interstitials take
 * two separate calls, one to load and a later one to show. The SDK answers through events whose
 * handlers mostly just log, while the interstitial's opening and closing also keep
 * _isInterstitialopen up to date. The handlers capture this, so the controller owns both ads and
 * drops them when it is destroyed.
 */
#include "ads/AdsController.h"

#include "ads/ProductSettings.h"
#include "platform/AdsSdk.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void AdsController::Awake() {
    if (!ads) {
        DontDestroyOnLoad(gameObject());
        ads = this;
        ISocialSdk& social = AdsSdk::Social();
        // An SDK that is already initialised is activated at once, otherwise activation waits for
        // the callback. That callback captures nothing, so it does not depend on this controller
        // still existing.
        if (social.IsInitialized())
            social.ActivateApp();
        else
            social.Init([] { AdsSdk::Social().ActivateApp(); });
    } else if (ads != this) {
        // The first controller stays; this one's object leaves before it could ever start.
        DestroyImmediate(gameObject());
    }
}

void AdsController::Start() {
    // A duplicate must not request a second banner.
    if (ads != this) return;
    RequestBanner();
    Time::targetFrameRate = 60;
}

void AdsController::OnDestroy() {
    // Only the owner clears the pointer. A duplicate being destroyed must leave the first
    // controller registered, and once the owner is gone a later controller can take its place.
    if (ads == this) ads = nullptr;
    bannerView.reset();
    interstitial.reset();
    _isInterstitialopen = false;
}

// Handlers are attached before LoadAd, so even an event raised during that call is heard.
// Assigning bannerView destroys any earlier banner.
void AdsController::RequestBanner() {
    bannerView = AdsSdk::Ads().CreateBannerView(BannerAdUnitId, AdSize::Banner(), AdPosition::Bottom);
    IBannerView& view = *bannerView;
    view.OnAdLoaded += [this](const void* s, const AdEventArgs& a) { HandleAdLoaded(s, a); };
    view.OnAdFailedToLoad +=
        [this](const void* s, const AdFailedToLoadEventArgs& a) { HandleAdFailedToLoad(s, a); };
    view.OnAdOpening += [this](const void* s, const AdEventArgs& a) { HandleAdOpened(s, a); };
    view.OnAdClosed += [this](const void* s, const AdEventArgs& a) { HandleAdClosed(s, a); };
    view.OnAdLeavingApplication +=
        [this](const void* s, const AdEventArgs& a) { HandleAdLeftApplication(s, a); };
    view.LoadAd(CreateAdRequest());
}

// Replaces the current interstitial, shown or not, and starts loading a new one. Showing is left
// to ShowInterstitial, so the game should ask well before it needs the ad.
void AdsController::RequestInterstitial() {
    // A card still open goes with the ad it belongs to, and its closing event with it.
    if (interstitial) _isInterstitialopen = false;
    interstitial = AdsSdk::Ads().CreateInterstitial(InterstitialAdUnitId);
    IInterstitialAd& ad = *interstitial;
    ad.OnAdLoaded += [this](const void* s, const AdEventArgs& a) { HandleInterstitialLoaded(s, a); };
    ad.OnAdFailedToLoad +=
        [this](const void* s, const AdFailedToLoadEventArgs& a) { HandleInterstitialFailedToLoad(s, a); };
    ad.OnAdOpening += [this](const void* s, const AdEventArgs& a) { HandleInterstitialOpened(s, a); };
    ad.OnAdClosed += [this](const void* s, const AdEventArgs& a) { HandleInterstitialClosed(s, a); };
    ad.OnAdLeavingApplication +=
        [this](const void* s, const AdEventArgs& a) { HandleInterstitialLeftApplication(s, a); };
    ad.LoadAd(CreateAdRequest());
}

// Never waits or queues: before the first request, or while loading, the call only logs and the
// chance to show passes. The ad object is kept after showing until the next request replaces it.
void AdsController::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        Debug::Log("Interstitial is not ready yet");
}

// Banner and interstitial share this request, so a change here affects both.
AdRequest AdsController::CreateAdRequest() {
    return AdRequest::Builder()
        .AddTestDevice("SIMULATOR")
        .AddTestDevice("0123456789ABCDEF0123456789ABCDEF")
        .AddKeyword("game")
        .SetGender(AdRequest::Gender::Female)
        .SetBirthday({2005, 1, 1})
        .TagForChildDirectedTreatment(false)
        .AddExtra("color_bg", "9B30FF")
        .Build();
}

void AdsController::HandleAdLoaded(const void*, const AdEventArgs&) {
    Debug::Log("HandleAdLoaded event received");
}

// A failure is only logged, and the banner is not requested again.
void AdsController::HandleAdFailedToLoad(const void*, const AdFailedToLoadEventArgs& args) {
    Debug::Log("HandleFailedToReceiveAd event received with message: " + args.Message);
}

void AdsController::HandleAdOpened(const void*, const AdEventArgs&) {
    Debug::Log("HandleAdOpened event received");
}

void AdsController::HandleAdClosed(const void*, const AdEventArgs&) {
    Debug::Log("HandleAdClosed event received");
}

void AdsController::HandleAdLeftApplication(const void*, const AdEventArgs&) {
    Debug::Log("HandleAdLeftApplication event received");
}

void AdsController::HandleInterstitialLoaded(const void*, const AdEventArgs&) {
    Debug::Log("HandleInterstitialLoaded event received");
}

// Nothing retries here either; another attempt needs a new RequestInterstitial call.
void AdsController::HandleInterstitialFailedToLoad(const void*, const AdFailedToLoadEventArgs& args) {
    Debug::Log("HandleInterstitialFailedToLoad event received with message: " + args.Message);
}

void AdsController::HandleInterstitialOpened(const void*, const AdEventArgs&) { _isInterstitialopen = true; }

void AdsController::HandleInterstitialClosed(const void*, const AdEventArgs&) { _isInterstitialopen = false; }

void AdsController::HandleInterstitialLeftApplication(const void*, const AdEventArgs&) {
    Debug::Log("HandleInterstitialLeftApplication event received");
}

// The lambda runs when the prefab is instantiated, so the product settings are read then. The ids
// must be in place before Start, where RequestBanner first uses one; Awake needs neither.
Prefab AdsController::Template() {
    return {"AdsController", [] {
                GameObject* object = GameObject::Create("AdsController");
                auto* controller = object->AddComponent<AdsController>();
                const ProductSettings& product = ProductSettings::Current();
                controller->packageName = product.packageName;
                controller->BannerAdUnitId = product.BannerAdUnitId;
                controller->InterstitialAdUnitId = product.InterstitialAdUnitId;
                return object;
            }};
}
