/*
 * Keeps named pools of game objects, so that despawned ones are reused instead of being created
 * anew. records_ remembers every object a pool handed out, by address, while idle_ lists the ones
 * ready for reuse by prefab name. Spawn takes from idle_ or instantiates; Despawn parks the object
 * under an inactive root and gives it a new identity, which empties the handles users still hold.
 * Delayed despawns wait in a list that a late-update step works through, and a scene unload makes
 * every pool forget its contents.
 */
#include "platform/ObjectPool.h"

#include <algorithm>

#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
std::unordered_map<std::string, std::unique_ptr<ObjectPool>>& pools() {
    static std::unordered_map<std::string, std::unique_ptr<ObjectPool>> all;
    return all;
}
}  // namespace

ObjectPool& ObjectPool::Get(const std::string& poolName) {
    auto& all = pools();
    auto it = all.find(poolName);
    if (it != all.end()) return *it->second;
    // True only for the first pool, as pools are never removed from the map, so the two hooks are
    // registered once and serve all pools.
    if (all.empty()) {
        World::Get().AddLateUpdateSystem("objectpool", [](float) {
            for (auto& [name, pool] : pools()) pool->RunDelayed();
        });
        World::Get().AddSceneUnloadListener("objectpool", [] {
            for (auto& [name, pool] : pools()) pool->Forget();
        });
    }
    return *all.emplace(poolName, std::make_unique<ObjectPool>(poolName)).first->second;
}

const ObjectPool::Record* ObjectPool::Find(GameObject* object) const {
    auto it = records_.find(object);
    // An address can be reused by a new object after the pooled one was destroyed.
    return it != records_.end() && it->second.object.get() == object ? &it->second : nullptr;
}

ObjectPool::Record* ObjectPool::Find(GameObject* object) {
    return const_cast<Record*>(static_cast<const ObjectPool*>(this)->Find(object));
}

Transform* ObjectPool::Root() {
    // Also true when the earlier root has been destroyed, in which case a new one is made.
    if (!root_) {
        GameObject* root = GameObject::Create(name_);
        root->SetActive(false);
        root_ = root;
    }
    return &root_->transform();
}

void ObjectPool::Notify(GameObject* object, bool spawned) {
    // Called for every spawn and despawn: a few listeners are gathered without allocating. All are
    // gathered before any is called, as hooks may add or destroy components.
    constexpr size_t kOnStack = 8;
    PoolListener* few[kOnStack];
    std::vector<PoolListener*> many;
    size_t count = 0;
    for (const auto& owned : object->components()) {
        Component* c = owned.get();
        if (c->isDestroying()) continue;
        auto* l = const_cast<PoolListener*>(GameObject::ComponentAs<PoolListener>(c));
        if (!l) continue;
        if (count < kOnStack) {
            few[count++] = l;
        } else {
            // The ninth listener moves the first eight over, and from then on only the vector
            // grows. With ten listeners, count stays at 8 and many ends up holding all 10.
            if (many.empty()) many.assign(few, few + kOnStack);
            many.push_back(l);
        }
    }
    PoolListener* const* listeners = many.empty() ? few : many.data();
    const size_t n = many.empty() ? count : many.size();
    for (size_t i = 0; i < n; ++i) spawned ? listeners[i]->OnSpawned() : listeners[i]->OnDespawned();
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Vector3 position, Vector3 eulerAngles,
                              Transform* parent) {
    auto& idle = idle_[prefab.name];
    while (!idle.empty()) {
        GameObject* object = idle.back();
        idle.pop_back();
        Record* record = Find(object);
        // An idle entry can be out of date: its object was destroyed, or its address now belongs
        // to an object that is in use. Only the record of an idle object is erased, as one in use
        // still needs its own.
        if (!record || record->spawned || object->isDestroying()) {
            if (record && !record->spawned) records_.erase(object);
            continue;
        }
        Transform& t = object->transform();
        t.SetParent(parent, false);
        // Undoes scaling done during the previous use.
        t.setLocalScale(record->originalScale);
        t.setPosition(position);
        t.setEulerAngles(eulerAngles);
        record->spawned = true;
        // Activated before the hooks run, so OnSpawned sees an active object already in place.
        object->SetActive(true);
        Notify(object, true);
        return object;
    }
    GameObject* object = Instantiate(prefab, position, eulerAngles, parent);
    if (!object) return nullptr;
    // A stale record of a destroyed object may still hold this address.
    records_[object] = Record{object, prefab.name, object->transform().localScale(), true};
    Notify(object, true);
    return object;
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object) return;
    Record* record = Find(object);
    if (!record) {
        Debug::LogWarning("Object '" + object->name + "' did not come from the pool '" + name_ +
                          "'; destroying it instead");
        Destroy(object);
        return;
    }
    if (!record->spawned) return;  // already back in the pool
    // Cleared before the hooks, so an OnDespawned that despawns the same object again returns
    // early instead of queuing it twice.
    record->spawned = false;
    Notify(object, false);
    object->SetActive(false);
    object->transform().SetParent(Root(), false);
    // Handles from the use that just ended must not follow the object into its next one. The
    // components have identities of their own and need the same treatment.
    object->RetireIdentity();
    for (const auto& c : object->components()) c->RetireIdentity();
    record->object = object;  // the pool's own handle names the new identity
    idle_[record->prefab].push_back(object);
}

void ObjectPool::Despawn(GameObject* object, float delaySeconds) {
    if (!object) return;
    const Record* record = Find(object);
    // The immediate overload also deals with objects that are unknown to the pool or already back
    // in it.
    if (delaySeconds <= 0 || !record || !record->spawned) {
        Despawn(object);
        return;
    }
    delayed_.push_back({object, Time::time + delaySeconds});
}

void ObjectPool::RunDelayed() {
    // Despawning can run hooks that ask for more delayed despawns; those join the list.
    for (size_t i = 0; i < delayed_.size(); ++i) {
        // Copied, because a hook that adds a delayed despawn can make the vector reallocate.
        DelayedDespawn d = delayed_[i];
        // The small tolerance absorbs rounding: a despawn due at 2.0 already runs at 1.9999995.
        if (Time::time + 1e-6 < d.dueTime) continue;
        delayed_[i].object.reset();
        GameObject* object = d.object.get();
        // Skipped when the object was taken back in the meantime (its handle then reads empty).
        if (object && IsSpawned(object)) Despawn(object);
    }
    // Removes the entries handled above and those whose object was destroyed or despawned earlier,
    // including a second request for the same object.
    std::erase_if(delayed_, [](const DelayedDespawn& d) { return !d.object; });
}

bool ObjectPool::IsSpawned(GameObject* object) const {
    const Record* record = object ? Find(object) : nullptr;
    return record && record->spawned;
}

size_t ObjectPool::spawnedCount() const {
    // Records of destroyed objects can linger in the map, so the handle is checked too.
    return size_t(std::count_if(records_.begin(), records_.end(),
                                [](const auto& r) { return r.second.object && r.second.spawned; }));
}

size_t ObjectPool::despawnedCount() const {
    return size_t(std::count_if(records_.begin(), records_.end(),
                                [](const auto& r) { return r.second.object && !r.second.spawned; }));
}

// Destroys nothing itself. An object that survives the unload is unknown to the pool afterwards,
// and Despawn would warn and destroy it.
void ObjectPool::Forget() {
    records_.clear();
    idle_.clear();
    delayed_.clear();
    root_.reset();
}
