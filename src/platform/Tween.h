#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/Easing.h"
#include "platform/MathTypes.h"

class GameObject;

// A handle on a started tween, for setting it up in a chain:
// Tween::Scale(menu, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
// Setting up a tween that has ended does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    TweenHandle SetEase(Ease ease) const;
    // Seconds before the tween starts; its start value is read when it starts.
    TweenHandle SetDelay(float seconds) const;
    // Runs once, after the target has reached its end value.
    TweenHandle OnComplete(std::function<void()> action) const;
    bool running() const;
    uint64_t id() const { return id_; }

  private:
    uint64_t id_ = 0;
};

// Tweens of an object's scale and position over frame time, run after the per-frame updates.
// A tween ends exactly on its end value; one whose target is destroyed ends quietly.
class Tween {
  public:
    static TweenHandle Scale(GameObject* target, Vector3 to, float duration);
    static TweenHandle Move(GameObject* target, Vector3 worldTo, float duration);
    static TweenHandle MoveLocal(GameObject* target, Vector3 localTo, float duration);
    // Ends every tween of the target where it is, without completion actions.
    static void Kill(GameObject* target);
    static bool IsTweening(const GameObject* target);
    static size_t runningCount();
};
