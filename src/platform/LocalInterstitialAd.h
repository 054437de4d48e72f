#pragma once
#include "platform/AdViews.h"
#include "platform/LocalAd.h"
#include "platform/Object.h"

class GameObject;
class Text;

// The stand-in interstitial: once loaded, Show puts a full-screen card over everything, raising
// "opening" at once; a tap anywhere, the back key (or Return or Space) or the end of its time
// closes it and raises "closed". One ad shows once.
class LocalInterstitialAd : public IInterstitialAd, public LocalAd {
  public:
    explicit LocalInterstitialAd(const std::string& adUnitId);
    ~LocalInterstitialAd() override;

    void LoadAd(const AdRequest& request) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;
    void Tick(float unscaledSeconds) override;

    GameObject* card() const { return card_.get(); }
    float secondsLeft() const { return secondsLeft_; }
    // Closes an open card as a tap would.
    void Close();

  private:
    void BuildCard();

    Ref<GameObject> card_;
    Ref<Text> countdown_;
    float secondsLeft_ = 0;
};
