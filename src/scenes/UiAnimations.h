#pragma once
#include "platform/KeyedAnimation.h"

class Animation;
class GameObject;

// Keyed clips for menu elements.
namespace UiAnimations {

inline constexpr float kButtonEffectSeconds = 0.3f;

// "ButtonEffect": a press pop, scale 1 -> 0.9 -> 1.05 -> 1, in time for the 0.3 s the menus wait.
AnimationClip ButtonEffect();
// "LockedShake": a quick side-to-side wobble, the button's "not yet" when a locked one is pressed.
AnimationClip LockedShake();
// Adds "ButtonEffect" (and "ButtonEffect100", the same press for the map's back button) to the
// object's Animation, creating the component if needed; returns it.
Animation* AddButtonEffect(GameObject* button);

}  // namespace UiAnimations
