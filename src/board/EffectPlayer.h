#pragma once
#include <string>

#include "platform/Component.h"

// Runs an effect each time it appears and puts it away when it is over: back to the effects
// pool when it came from there, otherwise destroyed. Pooled effects are reused without being
// built again, so the animation restarts on every enable rather than once at start.
class EffectPlayer : public Component {
  public:
    // The Animator state played when the effect appears (empty: none).
    std::string state;
    // Seconds the effect stays; 0 or less keeps it until its owner removes it (a shot's trail).
    float lifetime = 1;

    float age() const { return age_; }
    void Update() override;

  protected:
    void OnEnable() override;

  private:
    float age_ = 0;
    bool over_ = false;
};
