/*
 * Keeps one shared freeze, with the roots of the subtrees left awake, and turns it into a zero
 * time step for everything else. Begin replaces the roots, and End or a scene unload clears them.
 */
#include "platform/SceneryFreeze.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
struct State {
    bool active = false;
    std::vector<Ref<GameObject>> awake;
};

State& S() {
    static State state;
    return state;
}
}  // namespace

namespace SceneryFreeze {

void Begin(const std::vector<GameObject*>& awake) {
    State& s = S();
    s.active = true;
    s.awake.assign(awake.begin(), awake.end());
    // Whatever unloads the scene (leaving a paused game for the map) thaws it.
    World::Get().AddSceneUnloadListener("SceneryFreeze", [] { End(); });
}

void End() {
    State& s = S();
    s.active = false;
    s.awake.clear();
}

bool Active() { return S().active; }

bool Holds(const GameObject* object) {
    const State& s = S();
    if (!s.active) return false;
    // Climbs from the object through its ancestors, looking for an awake root. A null object
    // matches none and counts as held.
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const Ref<GameObject>& root : s.awake)
            if (root.get() == t->gameObject()) return false;
    return true;
}

float DeltaFor(const GameObject* object) { return Holds(object) ? 0.0f : Time::deltaTime; }

}  // namespace SceneryFreeze
