/*
 * Moves and scales objects over time from one shared list of entries. Starting a tween appends an
 * entry and registers the update pass with the World, which runs it after the component updates
 * with scaled frame time. Handles hold only an id and look their entry up on each call, so they
 * stay usable when the list moves. Ended or killed entries are marked dead and removed at the end
 * of the pass.
 */
#include "platform/Tween.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace {
enum class Property { Scale, Position, LocalPosition };

struct Entry {
    uint64_t id;
    Ref<GameObject> target;
    Property property;
    Vector3 from{}, to{};
    float duration;
    float delay = 0;
    float elapsed = 0;
    bool started = false;
    bool dead = false;
    Ease ease = Ease::Default;
    std::function<void()> onComplete;
};

struct State {
    std::vector<Entry> entries;
    // Starts at 1, so the id 0 of a default handle matches no entry.
    uint64_t nextId = 1;
};

State& state() {
    static State s;
    return s;
}

// The pointer is good only until the list next grows or is compacted, so use it at once and do not
// keep it.
Entry* FindEntry(uint64_t id) {
    // Handles are mostly used right after the tween was made, so search from the newest.
    auto& list = state().entries;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->id == id) return it->dead ? nullptr : &*it;
    return nullptr;
}

Vector3 Read(GameObject& o, Property p) {
    switch (p) {
        case Property::Scale:
            return o.transform().localScale();
        case Property::Position:
            return o.transform().position();
        case Property::LocalPosition:
            return o.transform().localPosition();
    }
    return {};
}

void Write(GameObject& o, Property p, Vector3 v) {
    switch (p) {
        case Property::Scale:
            o.transform().setLocalScale(v);
            break;
        case Property::Position:
            o.transform().setPosition(v);
            break;
        case Property::LocalPosition:
            o.transform().setLocalPosition(v);
            break;
    }
}

// Unclamped, so that overshooting curves overshoot.
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Advances one tween in place. When it ends it is marked dead; its completion action is moved
// into `done` so the caller can run it once the list is no longer referenced.
void Advance(Entry& e, float dt, std::function<void()>& done) {
    GameObject* target = e.target.get();
    if (!target) {  // the target is gone: end quietly
        e.dead = true;
        return;
    }
    if (!e.started) {
        e.delay -= dt;
        if (e.delay > 0) return;
        // With 0.1 s of delay left and a 0.25 s frame, delay becomes -0.15 and the tween starts
        // 0.15 s in, so a delay does not lose the rest of the frame.
        dt = -e.delay;  // the part of this frame after the delay
        e.started = true;
        // Read here rather than in Start, so changes made to the object during the delay are the
        // starting point.
        e.from = Read(*target, e.property);
    }
    e.elapsed += dt;
    // A duration of 0 fails this test on the first step, which jumps to the end value and avoids
    // dividing by zero.
    if (e.elapsed < e.duration) {
        Write(*target, e.property,
              LerpUnclamped(e.from, e.to, Easing::Evaluate(e.ease, e.elapsed / e.duration)));
        return;
    }
    Write(*target, e.property, e.to);
    e.dead = true;
    done = std::move(e.onComplete);
}

void UpdateAll(float dt) {
    auto& list = state().entries;
    // Tweens started by completion actions wait for the next frame.
    size_t n = list.size();
    // Holds an action only between Advance and the check below; a tween without one leaves it
    // empty.
    std::function<void()> done;
    for (size_t i = 0; i < n; ++i) {
        if (list[i].dead) continue;
        Advance(list[i], dt, done);
        if (done) {
            auto action = std::move(done);
            // A moved-from std::function has an unspecified value, so it is emptied explicitly or
            // the next tween might appear to have finished.
            done = nullptr;
            action();  // may add tweens (the list may move) or kill some
        }
    }
    std::erase_if(list, [](const Entry& e) { return e.dead; });
}

TweenHandle Start(GameObject* target, Property property, Vector3 to, float duration) {
    if (!target) return {};
    // Registering under the same key replaces the earlier entry, so repeated starts still give one
    // update per frame.
    World::Get().AddLateUpdateSystem("tween", UpdateAll);
    State& s = state();
    Entry e{};
    e.id = s.nextId++;
    e.target = target;
    e.property = property;
    e.to = to;
    e.duration = duration;
    s.entries.push_back(std::move(e));
    return TweenHandle(s.entries.back().id);
}
}  // namespace

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (Entry* e = FindEntry(id_)) e->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Once started, the delay is used up and a new one has no effect.
    if (Entry* e = FindEntry(id_); e && !e->started) e->delay = seconds;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> action) const {
    if (Entry* e = FindEntry(id_)) e->onComplete = std::move(action);
    return *this;
}

bool TweenHandle::running() const { return FindEntry(id_) != nullptr; }

TweenHandle Tween::Scale(GameObject* target, Vector3 to, float duration) {
    return Start(target, Property::Scale, to, duration);
}
TweenHandle Tween::Move(GameObject* target, Vector3 worldTo, float duration) {
    return Start(target, Property::Position, worldTo, duration);
}
TweenHandle Tween::MoveLocal(GameObject* target, Vector3 localTo, float duration) {
    return Start(target, Property::LocalPosition, localTo, duration);
}

void Tween::Kill(GameObject* target) {
    // Only marks the entries, so a completion action can call this while UpdateAll is walking the
    // list by index.
    for (Entry& e : state().entries)
        if (e.target == target) e.dead = true;
}

bool Tween::IsTweening(const GameObject* target) {
    const auto& list = state().entries;
    // A tween still waiting out its delay counts as tweening too.
    return std::any_of(list.begin(), list.end(),
                       [&](const Entry& e) { return !e.dead && e.target.get() == target; });
}

size_t Tween::runningCount() {
    const auto& list = state().entries;
    return size_t(std::count_if(list.begin(), list.end(), [](const Entry& e) { return !e.dead; }));
}
