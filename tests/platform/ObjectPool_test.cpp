/*
 * Checks the life of pooled objects: spawning, release at once or after a delay, reuse, and what a
 * scene load does to them. The tests spawn from small prefabs and compare raw pointers to tell a
 * reused instance from a new one, while a counting component shows which hooks ran. Delays pass
 * only as World::Frame is called, so timed cases run a set number of frames. The world is reset
 * around each test, but the pool is fetched by name and its reference is used throughout.
 */
#include "platform/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class Counter : public Component, public PoolListener {
  public:
    // These tell reuse from rebuilding: a reused instance keeps its component, so spawns goes up
    // again while awakes stays at 1.
    int awakes = 0, spawns = 0, despawns = 0;
    void OnSpawned() override { ++spawns; }
    void OnDespawned() override { ++despawns; }

  protected:
    void Awake() override { ++awakes; }
};

// Each call builds a separate Prefab value, and the tests expect an instance spawned from one call
// to be reused for the next.
Prefab BubblePrefab() {
    return {"Bubble", [] {
                GameObject* o = GameObject::Create("Bubble");
                o->AddComponent<Counter>();
                o->transform().setLocalScale({0.8f, 0.8f, 1});
                return o;
            }};
}

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    // Bound when the fixture is constructed, before SetUp resets the world, so the pool has to
    // outlive that reset.
    ObjectPool& pool = ObjectPool::Get("EffectsPool");
};

TEST_F(ObjectPoolTest, ADespawnedInstanceIsReusedLikeANewOne) {
    GameObject* board = GameObject::Create("board");
    board->transform().setPosition({1, 0, 0});
    GameObject* a = pool.Spawn(BubblePrefab(), {2, 3, 0}, {0, 0, 30}, &board->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(pool.IsSpawned(a));
    EXPECT_EQ(a->transform().parent(), &board->transform());
    // The spawn position is in world space: the parent stands at x = 1, yet the instance is at x =
    // 2, not 3.
    EXPECT_EQ(a->transform().position(), Vector3(2, 3, 0));
    EXPECT_EQ(a->GetComponent<Counter>()->spawns, 1);

    a->transform().setLocalScale({0, 0, 0});  // popped away
    pool.Despawn(a);
    EXPECT_FALSE(pool.IsSpawned(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_NE(a->transform().parent(), &board->transform());
    EXPECT_EQ(a->GetComponent<Counter>()->despawns, 1);

    GameObject* b = pool.Spawn(BubblePrefab(), {-1, 0, 0});
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().position(), Vector3(-1, 0, 0));
    EXPECT_EQ(b->transform().localScale(), Vector3(0.8f, 0.8f, 1));  // as the template made it
    EXPECT_EQ(b->GetComponent<Counter>()->awakes, 1);
    EXPECT_EQ(b->GetComponent<Counter>()->spawns, 2);

    // The first instance is in use again as b, so the pool has to build another.
    GameObject* c = pool.Spawn(BubblePrefab(), {});  // none idle: a new one
    EXPECT_NE(c, a);
    EXPECT_EQ(pool.spawnedCount(), 2u);
    // Other templates never take an idle instance of this one.
    pool.Despawn(c);
    Prefab other{"Coin", [] { return GameObject::Create("Coin"); }};
    EXPECT_NE(pool.Spawn(other, {}), c);
}

TEST_F(ObjectPoolTest, DelayedDespawnWaitsAndIgnoresAnInstanceSpawnedAgain) {
    GameObject* a = pool.Spawn(BubblePrefab(), {});
    pool.Despawn(a, 0.5f);
    // 27 frames are 0.45 s, short of the 0.5 s delay; the 6 after them bring it to 0.55 s, past
    // it.
    for (int i = 0; i < 27; ++i) World::Get().Frame(kFrame);
    EXPECT_TRUE(pool.IsSpawned(a));
    for (int i = 0; i < 6; ++i) World::Get().Frame(kFrame);
    EXPECT_FALSE(pool.IsSpawned(a));

    // Taken back at once and spawned again: the older delayed request must not hit the new spawn.
    GameObject* b = pool.Spawn(BubblePrefab(), {});
    ASSERT_EQ(b, a);
    pool.Despawn(b, 0.2f);
    pool.Despawn(b);
    EXPECT_EQ(pool.Spawn(BubblePrefab(), {}), b);
    // Half a second passes, well beyond the 0.2 s of the request made in the earlier spawn.
    for (int i = 0; i < 30; ++i) World::Get().Frame(kFrame);
    EXPECT_TRUE(pool.IsSpawned(b));
}

TEST_F(ObjectPoolTest, AStrangerIsDestroyedWithAWarning) {
    GameObject* stranger = GameObject::Create("stranger");
    // The handle is taken while the object lives, because the raw pointer can't be used once the
    // frame below has destroyed it.
    Ref<GameObject> ref(stranger);
    Debug::Capture capture;
    pool.Despawn(stranger);
    EXPECT_TRUE(capture.contains(Debug::Level::Warning, "did not come from the pool"));
    EXPECT_FALSE(pool.IsSpawned(stranger));
    World::Get().Frame(kFrame);
    EXPECT_FALSE(ref);
    pool.Despawn(nullptr);  // nothing to do
    EXPECT_FALSE(pool.IsSpawned(nullptr));
}

TEST_F(ObjectPoolTest, ASceneLoadForgetsThePooledObjects) {
    GameObject* a = pool.Spawn(BubblePrefab(), {});
    // One instance stays in use and one goes idle, so the load is checked against both kinds.
    GameObject* idle = pool.Spawn(BubblePrefab(), {});
    pool.Despawn(idle);
    Ref<GameObject> ra(a), ridle(idle);
    World::Get().RequestSceneLoad([] {});
    World::Get().Frame(kFrame);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(ridle);
    EXPECT_EQ(pool.spawnedCount() + pool.despawnedCount(), 0u);
    GameObject* fresh = pool.Spawn(BubblePrefab(), {});
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(&ObjectPool::Get("EffectsPool"), &pool);
}
}  // namespace
