#pragma once
#include "platform/AdViews.h"
#include "platform/LocalAd.h"
#include "platform/LocalAdsSdk.h"
#include "platform/Object.h"

class GameObject;
class Canvas;
class RectTransform;
class Text;

// The stand-in banner: a strip of the requested size (in points) at the bottom of the window.
// It lives in the band the app keeps below the game, so it never covers the play field; with
// no band (a bare test world) it sits at the screen's bottom edge. A tap counts as opening it.
class LocalBannerView : public IBannerView, public LocalAd {
  public:
    LocalBannerView(const std::string& adUnitId, AdSize size, AdPosition position);
    ~LocalBannerView() override;

    void LoadAd(const AdRequest& request) override;
    void Tick(float unscaledSeconds) override;

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    GameObject* display() const { return display_.get(); }
    // The strip's rectangle (for layout checks).
    RectTransform* strip() const { return strip_.get(); }

  private:
    void Layout();
    void Tapped();
    void Show(const LocalAdsSdk::HouseAd& ad);

    AdSize size_;
    AdPosition position_;
    Ref<GameObject> display_;
    Ref<Canvas> canvas_;
    Ref<RectTransform> strip_;
    Ref<Text> title_;
    Ref<Text> body_;
    bool closePending_ = false;
    LocalAdsSdk::HouseAd shown_;
    float shownFor_ = 0;  // unscaled seconds the current card has been up
};
