#pragma once
#include <vector>

#include "board/EffectPrefabs.h"
#include "platform/Component.h"
#include "platform/Prefab.h"

// Holds the effect templates the bubbles take from the effects pool (pop, bomb blast, ice
// break) and hands them to the board when it wakes. One per scene: a second one in the same
// scene removes its own object at once.
class EffectController : public Component {
  public:
    static inline EffectController* Instance = nullptr;

    Prefab bubbleExplosion = EffectPrefabs::PopBurst();
    Prefab bubbleBoom = EffectPrefabs::BombBoom();
    Prefab iceBreak = EffectPrefabs::IceShards();
    // The five dragon birds; kept with the scene's effects, no operation reads them.
    std::vector<Prefab> Birds;

    EffectController();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
