#include "core/MovingQueue.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace {
// Ends a move this close to its destination.
constexpr float kArriveDistance = 0.05f;
constexpr float kSuckArriveDistance = 0.01f;
// The pulled object is removed this long after it lands.
constexpr float kSuckDestroyDelay = 0.5f;

// elapsed / duration for a lerp that clamps; a zero duration means "already there" and a
// negative one never moves (0 / 0 would otherwise be NaN, which no clamp repairs).
float Progress(float elapsed, float duration) {
    if (duration > 0) return elapsed / duration;
    return duration == 0 ? 1.0f : 0.0f;
}

Vector3 ArcOffset(Vector3 manipulate, float elapsed, float halfLength) {
    return Vector3::Lerp({}, manipulate, Mathf::PingPong(elapsed, halfLength));
}
}  // namespace

void MovingQueue::moveTo(Vector3 destination, float duration, Vector3 manipulate, NextAction,
                         float delayTime) {
    StopAllSequences();
    StartSequence(tweenTo(destination, duration, manipulate, {}, delayTime));
}

void MovingQueue::moveToLocal(Vector3 destination, float duration, Vector3 manipulate,
                              NextAction nextAction) {
    StopAllSequences();
    StartSequence(tweenToLocal(destination, duration, manipulate, std::move(nextAction)));
}

void MovingQueue::SuckInto(Vector3 destination, float duration, Vector3 manipulate, NextAction) {
    StopAllSequences();
    StartSequence(suckInto(destination, duration, manipulate, {}));
    StartSequence(scaleTo({0, 0, 0}, duration - kSuckDestroyDelay));
}

Sequence MovingQueue::tweenTo(Vector3 destination, float duration, Vector3 manipulate, NextAction,
                              float delayTime) {
    // The sequence may belong to another component; it ends quietly if this one goes first.
    Ref<MovingQueue> self(this);
    isMoving = true;
    if (delayTime > 0) {
        co_await Wait(delayTime);
        if (!self) co_return;
    }
    Transform& t = transform();
    float elapsed = 0;
    Vector3 start = t.position();
    while (Vector3::Distance(t.position(), destination) >= kArriveDistance && elapsed < duration) {
        elapsed += Time::deltaTime;
        TimeMoved += Time::deltaTime;
        Vector3 base = Vector3::Lerp(start, destination, Progress(elapsed, duration));
        t.setPosition(base + ArcOffset(manipulate, elapsed, duration * 0.5f));
        co_await NextFrame();
        if (!self) co_return;
    }
    t.setPosition(destination);
    isMoving = false;
}

Sequence MovingQueue::tweenToLocal(Vector3 destination, float duration, Vector3 manipulate,
                                   NextAction nextAction) {
    Ref<MovingQueue> self(this);
    Transform& t = transform();
    float elapsed = 0;
    Vector3 start = t.localPosition();
    while (Vector3::Distance(t.localPosition(), destination) >= kArriveDistance && elapsed < duration) {
        elapsed += Time::deltaTime;
        TimeMoved += Time::deltaTime;
        Vector3 base = Vector3::Lerp(start, destination, Progress(elapsed, duration));
        t.setLocalPosition(base + ArcOffset(manipulate, elapsed, duration * 0.5f));
        co_await NextFrame();
        if (!self) co_return;
    }
    t.setLocalPosition(destination);
    if (nextAction) StartSequence(nextAction());
}

Sequence MovingQueue::suckInto(Vector3 destination, float duration, Vector3 manipulate, NextAction) {
    Ref<MovingQueue> self(this);
    Transform& t = transform();
    t.Translate({0, 0, -1});  // in front of its neighbours while it is pulled in
    // A pull that could never arrive (negative duration) lands at once instead of holding
    // the object forever.
    float pullDuration = duration > 0 ? duration : 0;
    float elapsed = 0;
    while (Vector3::Distance(t.position(), destination) >= kSuckArriveDistance) {
        elapsed += Time::deltaTime;
        TimeMoved += Time::deltaTime;
        Vector3 base = Vector3::Lerp(t.position(), destination, Progress(elapsed, pullDuration));
        t.setPosition(base + Vector3::Lerp({}, manipulate, Mathf::PingPong(elapsed, pullDuration)));
        co_await NextFrame();
        if (!self) co_return;
    }
    t.setPosition(destination);
    Destroy(gameObject(), kSuckDestroyDelay);
}

Sequence MovingQueue::scaleTo(Vector3 scale, float duration) {
    Ref<MovingQueue> self(this);
    Transform& t = transform();
    float elapsed = 0;
    Vector3 initial = t.localScale();
    while (t.localScale().x >= 0.1f) {
        elapsed += Time::deltaTime;
        t.setLocalScale(Vector3::Lerp(initial, scale, Progress(elapsed, duration)));
        co_await NextFrame();
        if (!self) co_return;
    }
}
