/*
 * Reports initialisation as complete from a late-update step, so the callback runs after Init has
 * returned.
 */
#include "platform/LocalSocialSdk.h"

#include "platform/World.h"

LocalSocialSdk& LocalSocialSdk::Get() {
    static LocalSocialSdk sdk;
    return sdk;
}

LocalSocialSdk::LocalSocialSdk() {
    World::Get().AddLateUpdateSystem("LocalSocialSdk", [](float) { Get().Tick(); });
}

void LocalSocialSdk::Init(std::function<void()> onInitComplete) {
    ++initCalls_;
    pending_ = true;
    // A second Init before the next Tick replaces the first callback, which then never runs.
    pendingCallback_ = std::move(onInitComplete);
}

void LocalSocialSdk::Tick() {
    if (!pending_) return;
    // The state is settled before the callback runs, so the callback sees an initialised SDK and
    // may call Init again.
    pending_ = false;
    initialized_ = true;
    auto callback = std::move(pendingCallback_);
    pendingCallback_ = nullptr;
    if (callback) callback();
}

void LocalSocialSdk::ResetForTests(bool initialized) {
    initialized_ = initialized;
    initCalls_ = activateCalls_ = 0;
    pendingCallback_ = nullptr;
    pending_ = false;
}
