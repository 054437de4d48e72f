#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/AdRequest.h"

// The advertising network's objects as the game sees them: a banner view and a full-screen
// interstitial. Loading is asynchronous; the outcome and the player's dealings with an ad
// arrive as events, raised on the main thread between frames' updates.
struct AdEventArgs {};
struct AdFailedToLoadEventArgs {
    std::string Message;
};

// Handlers take the object that raised the event and its arguments.
template <class Args>
class AdEvent {
  public:
    using Handler = std::function<void(const void* sender, const Args& args)>;
    AdEvent& operator+=(Handler handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    size_t handlerCount() const { return handlers_.size(); }
    void Raise(const void* sender, const Args& args) const {
        auto current = handlers_;  // a handler may replace the ad that raised the event
        for (auto& handler : current)
            if (handler) handler(sender, args);
    }

  private:
    std::vector<Handler> handlers_;
};

// The five events that every ad raises.
struct AdEvents {
    AdEvent<AdEventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<AdEventArgs> OnAdOpening;
    AdEvent<AdEventArgs> OnAdClosed;
    AdEvent<AdEventArgs> OnAdLeavingApplication;
};

struct AdSize {
    int width = 0, height = 0;
    static constexpr AdSize Banner() { return {320, 50}; }  // the standard banner, in points
};

enum class AdPosition { Top, Bottom };

class IBannerView : public AdEvents {
  public:
    virtual ~IBannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
};

class IInterstitialAd : public AdEvents {
  public:
    virtual ~IInterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};
