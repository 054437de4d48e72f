#pragma once
#include "platform/Prefab.h"

// The pop and ice-break effect templates that bubbles take from the effects pool. The scene's
// effect controller sets them when it wakes; an empty template means no effect is shown.
struct BubbleEffects {
    static inline Prefab bubbleExplosion;
    static inline Prefab bubbleBoom;
    static inline Prefab iceBreak;
};
