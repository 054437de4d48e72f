#pragma once
#include <functional>

#include "platform/AdsSdk.h"

// The social-network stand-in: initialising completes on the next frame; activation is only
// counted. Nothing leaves the machine.
class LocalSocialSdk : public ISocialSdk {
  public:
    static LocalSocialSdk& Get();

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activateCalls_; }

    int initCalls() const { return initCalls_; }
    int activateCalls() const { return activateCalls_; }
    // Tests start from a fresh SDK, or from one some earlier code already initialised.
    void ResetForTests(bool initialized = false);

  private:
    LocalSocialSdk();
    void Tick();
    bool initialized_ = false;
    int initCalls_ = 0;
    int activateCalls_ = 0;
    std::function<void()> pendingCallback_;
    bool pending_ = false;
};
