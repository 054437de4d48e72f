#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

class GameObject;

// Optional hooks for components of pooled objects, called on every spawn and despawn
// (a reused object is not created again, so Awake/Start do not run a second time).
class PoolListener {
  public:
    virtual ~PoolListener() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

// A named pool of reusable instances of templates. Despawned instances wait, inactive,
// under the pool's hidden root until a spawn of the same template takes them again. Taking an
// object back retires its identity and that of its components: a weak handle held across the
// release reads empty, so it never follows the object into its next life. The
// objects belong to the scene: unloading it forgets them.
class ObjectPool {
  public:
    static ObjectPool& Get(const std::string& poolName);

    // An inactive instance of the template if there is one, else a new one; placed and
    // activated. Null for an empty template.
    GameObject* Spawn(const Prefab& prefab, Vector3 position, Vector3 eulerAngles = {},
                      Transform* parent = nullptr);
    void Despawn(GameObject* object);
    void Despawn(GameObject* object, float delaySeconds);
    bool IsSpawned(GameObject* object) const;

    const std::string& name() const { return name_; }
    size_t spawnedCount() const;
    size_t despawnedCount() const;

    explicit ObjectPool(std::string poolName) : name_(std::move(poolName)) {}

  private:
    struct Record {
        Ref<GameObject> object;
        std::string prefab;
        Vector3 originalScale{1, 1, 1};
        bool spawned = false;
    };
    struct DelayedDespawn {
        Ref<GameObject> object;  // reads empty once the object was taken back (or destroyed)
        double dueTime;
    };

    const Record* Find(GameObject* object) const;
    Record* Find(GameObject* object);
    Transform* Root();
    void Forget();
    void RunDelayed();
    static void Notify(GameObject* object, bool spawned);

    std::string name_;
    Ref<GameObject> root_;
    std::unordered_map<GameObject*, Record> records_;
    std::unordered_map<std::string, std::vector<GameObject*>> idle_;
    std::vector<DelayedDespawn> delayed_;
};
