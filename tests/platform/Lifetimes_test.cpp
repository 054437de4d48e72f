// Deferred destroys and pooled objects never leave a dangling reference: each way of ending a
// component or an object while hooks still run is followed by two more frames, which the
// sanitizer pass watches; a weak handle held across a release to the pool reads empty.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "platform/Sequence.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// A component whose hooks run what a case gives it.
class Hooked : public Component {
  public:
    std::function<void()> onDestroy, onDisable;
    int value = 0;

  protected:
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
    void OnDisable() override {
        if (onDisable) onDisable();
    }
};

// Owns sequences, as a controller owns the pop sequences of the bubbles it was handed.
class Owner : public Component {};

void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
}

TEST(Lifetimes, EndingComponentsAndObjectsWhileHooksRunLeavesNothingDangling) {
    struct Case {
        const char* name;
        // Builds what the case needs and ends it; returns the objects that must be gone.
        std::function<std::vector<Ref<GameObject>>()> run;
    };
    const Case cases[] = {
        {"a component's OnDestroy destroys its sibling, the object going in the same frame",
         [] {
             GameObject* o = GameObject::Create("o");
             std::vector<Ref<GameObject>> gone{o};  // taken while the objects live
             auto* a = o->AddComponent<Hooked>();
             auto* b = o->AddComponent<Hooked>();
             a->onDestroy = [b] { Destroy(b); };
             Destroy(o);
             Frames(1);
             return gone;
         }},
        {"a component's OnDisable destroys its sibling",
         [] {
             GameObject* o = GameObject::Create("o");
             std::vector<Ref<GameObject>> gone{o};  // taken while the objects live
             auto* a = o->AddComponent<Hooked>();
             auto* b = o->AddComponent<Hooked>();
             a->onDisable = [b] { Destroy(b); };
             Destroy(o);
             Frames(1);
             return gone;
         }},
        {"a sibling's OnDestroy destroys another object during a scene load",
         [] {
             SceneManager::RegisterScene("LifetimesNext", [] { GameObject::Create("next"); });
             GameObject* o = GameObject::Create("o");
             std::vector<Ref<GameObject>> gone{o};  // taken while the objects live
             GameObject* other = GameObject::Create("other");
             gone.push_back(other);
             auto* a = o->AddComponent<Hooked>();
             auto* b = o->AddComponent<Hooked>();
             a->onDestroy = [b, other] {
                 Destroy(b);
                 Destroy(other);
             };
             SceneManager::LoadScene("LifetimesNext");
             Frames(1);
             return gone;
         }},
        {"a component and then its object, in the same frame",
         [] {
             GameObject* o = GameObject::Create("o");
             std::vector<Ref<GameObject>> gone{o};  // taken while the objects live
             auto* a = o->AddComponent<Hooked>();
             Destroy(a);
             Destroy(o);
             Frames(1);
             return gone;
         }},
        {"an object destroyed twice, once with a delay",
         [] {
             GameObject* o = GameObject::Create("o");
             std::vector<Ref<GameObject>> gone{o};  // taken while the objects live
             o->AddComponent<Hooked>();
             Destroy(o);
             Destroy(o, 0.01f);
             Destroy(o);
             Frames(1);
             return gone;
         }},
        {"a component destroyed from its own OnDestroy while its object goes",
         [] {
             GameObject* o = GameObject::Create("o");
             std::vector<Ref<GameObject>> gone{o};  // taken while the objects live
             auto* a = o->AddComponent<Hooked>();
             a->onDestroy = [a] { Destroy(a); };
             Destroy(o);
             Frames(1);
             return gone;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        std::vector<Ref<GameObject>> gone = c.run();
        Frames(2);  // the queued work of the frame before runs now, over whatever is left
        for (const Ref<GameObject>& o : gone) EXPECT_FALSE(o);
    }
    World::Get().Reset();
}

TEST(Lifetimes, ASequenceWaitingOnAPooledObjectEndsWhenItIsReleasedAndSpawnedAgain) {
    World::Get().Reset();
    const Prefab thing{"PooledThing", [] {
                           GameObject* o = GameObject::Create("PooledThing");
                           o->AddComponent<Hooked>();
                           return o;
                       }};
    ObjectPool& pool = ObjectPool::Get("LifetimesPool");
    Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
    GameObject* first = pool.Spawn(thing, {});
    ASSERT_NE(first, nullptr);
    Hooked* firstLife = first->GetComponent<Hooked>();
    bool ended = false, touched = false;
    auto waiter = [](Ref<Hooked> self, bool* endedFlag, bool* touchedFlag) -> Sequence {
        co_await Wait(0.5);
        if (Hooked* h = self.get()) {
            h->value = 99;  // would write into whatever the object has become
            *touchedFlag = true;
        }
        *endedFlag = true;
    };
    owner->StartSequence(waiter(firstLife, &ended, &touched));
    const Ref<GameObject> handle = first;
    const Ref<Hooked> componentHandle = firstLife;

    pool.Despawn(first);
    EXPECT_FALSE(handle) << "a released object's handle reads empty";
    EXPECT_FALSE(componentHandle) << "so does a handle to one of its components";
    GameObject* second = pool.Spawn(thing, {1, 0, 0});
    ASSERT_EQ(second, first) << "the pool reuses the object";
    EXPECT_FALSE(handle) << "a handle from the first life does not follow it into the second";
    const Ref<GameObject> secondHandle = second;
    EXPECT_TRUE(secondHandle);
    // A delayed release asked for in the first life does not reach the second one.
    Frames(40);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(touched);
    EXPECT_EQ(second->GetComponent<Hooked>()->value, 0);
    EXPECT_TRUE(pool.IsSpawned(second));
    Frames(2);
    World::Get().Reset();
}

TEST(Lifetimes, ADelayedReleaseFromAnEarlierLifeIsPassedOver) {
    World::Get().Reset();
    const Prefab thing{"DelayedThing", [] { return GameObject::Create("DelayedThing"); }};
    ObjectPool& pool = ObjectPool::Get("LifetimesPool");
    GameObject* o = pool.Spawn(thing, {});
    pool.Despawn(o, 0.2f);
    pool.Despawn(o);
    GameObject* again = pool.Spawn(thing, {});
    ASSERT_EQ(again, o);
    Frames(30);
    EXPECT_TRUE(pool.IsSpawned(again));
    pool.Despawn(again, 0.1f);
    Frames(10);
    EXPECT_FALSE(pool.IsSpawned(again));
    World::Get().Reset();
}

}  // namespace
