#pragma once
#include <memory>
#include <string>

#include "platform/AdRequest.h"
#include "platform/Object.h"

class LocalAdsSdk;
class GameObject;

// What the two local ad kinds share: a load that takes some frames and then fills or fails,
// and a per-frame step driven by the stand-in network.
class LocalAd {
  public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Closed };

    explicit LocalAd(std::string adUnitId);
    virtual ~LocalAd();
    LocalAd(const LocalAd&) = delete;
    LocalAd& operator=(const LocalAd&) = delete;

    State state() const { return state_; }
    const std::string& adUnitId() const { return adUnitId_; }

    // Called once per frame by the network; may raise events (and the handlers may delete
    // this ad, so nothing touches it after an event).
    virtual void Tick(float unscaledSeconds) = 0;

  protected:
    void BeginLoad(const AdRequest& request);
    // True on the frame the load finishes; failed says how.
    bool LoadFinishesNow(bool& failed, std::string& message);

    // Display controls hold this rather than the ad: it reads null once the ad is gone.
    std::shared_ptr<LocalAd*> self() const { return self_; }
    // Hides and destroys a display object the ad made (unless the world already took it).
    static void DropDisplay(GameObject* display);

    State state_ = State::Idle;
    std::string adUnitId_;
    int framesLeft_ = 0;

  private:
    std::shared_ptr<LocalAd*> self_;
};
