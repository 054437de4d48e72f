#include "platform/LocalAdsSdk.h"

#include <algorithm>

#include "platform/LocalAd.h"
#include "platform/LocalBannerView.h"
#include "platform/LocalInterstitialAd.h"
#include "platform/Time.h"
#include "platform/Translate.h"
#include "platform/World.h"

LocalAdsSdk& LocalAdsSdk::Get() {
    static LocalAdsSdk sdk;
    return sdk;
}

LocalAdsSdk::LocalAdsSdk() {
    // After the updates of a frame, like callbacks a real network posts to the main thread.
    World::Get().AddLateUpdateSystem("LocalAdsSdk", [](float) { Get().Tick(); });
}

void LocalAdsSdk::Tick() {
    if (ads_.empty()) return;
    // An event handler may create or delete ads: step a copy, skipping those gone meanwhile.
    std::vector<LocalAd*> current = ads_;
    for (LocalAd* ad : current)
        if (std::find(ads_.begin(), ads_.end(), ad) != ads_.end()) ad->Tick(Time::unscaledDeltaTime);
}

std::unique_ptr<IBannerView> LocalAdsSdk::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                           AdPosition position) {
    return std::make_unique<LocalBannerView>(adUnitId, size, position);
}

std::unique_ptr<IInterstitialAd> LocalAdsSdk::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<LocalInterstitialAd>(adUnitId);
}

bool LocalAdsSdk::Fits(const HouseAd& ad) const {
    // placeNow is tested before it is called because calling an unset std::function throws.
    return ad.promotes.empty() || !placeNow || ad.promotes != placeNow();
}

LocalAdsSdk::HouseAd LocalAdsSdk::NextHouseAd() {
    for (size_t tried = 0; tried < houseAds.size(); ++tried) {
        // A card passed over still uses up its turn: with 3 cards and the counter at 4, card 1 is
        // tried and the counter becomes 5.
        const HouseAd& ad = houseAds[nextHouseAd_++ % houseAds.size()];
        if (Fits(ad)) return ad;
    }
    return {Tr("Thanks for playing"), "", "", Color::FromRGB(0xffb347)};
}

// ads_ is left as it is, so ads still alive go on being stepped.
void LocalAdsSdk::ResetForTests() {
    settings = {};
    houseAds.clear();
    placeNow = {};
    nextHouseAd_ = 0;
    loads_ = 0;
    lastRequest_ = {};
}
