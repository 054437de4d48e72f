/*
 * Registers each ad with the SDK for as long as it lives, and runs the frame countdown that ends a
 * load as loaded or failed.
 */
#include "platform/LocalAd.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/LocalAdsSdk.h"

LocalAd::LocalAd(std::string adUnitId)
    : adUnitId_(std::move(adUnitId)), self_(std::make_shared<LocalAd*>(this)) {
    LocalAdsSdk::Get().ads_.push_back(this);
}

// Nulling the shared cell turns callbacks that outlive the ad into no-ops.
LocalAd::~LocalAd() {
    *self_ = nullptr;
    std::erase(LocalAdsSdk::Get().ads_, this);
}

void LocalAd::DropDisplay(GameObject* display) {
    if (!display || display->isDestroying()) return;
    display->SetActive(false);
    Destroy(display);
}

void LocalAd::BeginLoad(const AdRequest& request) {
    LocalAdsSdk& sdk = LocalAdsSdk::Get();
    ++sdk.loads_;
    sdk.lastRequest_ = request;
    state_ = State::Loading;
    // At least one frame, so a load never finishes inside LoadAd.
    framesLeft_ = std::max(1, sdk.settings.loadFrames);
}

bool LocalAd::LoadFinishesNow(bool& failed, std::string& message) {
    // Counts down only while loading: with 12 frames, the twelfth call finishes.
    if (state_ != State::Loading || --framesLeft_ > 0) return false;
    const LocalAdsSdk::Settings& s = LocalAdsSdk::Get().settings;
    // Read at the finish, so a setting changed during the load still counts.
    failed = s.failLoads;
    message = s.failureMessage;
    state_ = failed ? State::Failed : State::Loaded;
    return true;
}
