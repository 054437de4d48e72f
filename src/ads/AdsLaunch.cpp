/*
 * Holds the run's advertising mode in one file-local variable, written by Configure and read when
 * a scene asks for its controller.
 */
#include "ads/AdsLaunch.h"

#include "ads/AdsController.h"
#include "ads/HouseAdTips.h"
#include "platform/LocalAdsSdk.h"

namespace {
ProductSettings::AdsMode mode = ProductSettings::AdsMode::On;
}  // namespace

void AdsLaunch::Configure(std::optional<ProductSettings::AdsMode> commandLine) {
    mode = commandLine.value_or(ProductSettings::Current().ads);
    LocalAdsSdk& local = LocalAdsSdk::Get();
    local.houseAds = HouseAdTips();
    local.placeNow = HouseAdPlaces::Now;
    local.settings.failLoads = mode == ProductSettings::AdsMode::Fail;
    local.settings.failureMessage = "No fill (advertising runs in failing mode)";
}

ProductSettings::AdsMode AdsLaunch::Mode() { return mode; }

// Fail counts as enabled: the controller is still added while the local network is told to fail
// loads, so only Off keeps it out.
bool AdsLaunch::Enabled() { return mode != ProductSettings::AdsMode::Off; }

void AdsLaunch::AddToScene() {
    if (Enabled()) Instantiate(AdsController::Template());
}
