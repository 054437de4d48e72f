/*
 * Drives the object world in simulated frames of 1/60 s and checks when hooks run, when destroyed
 * objects leave lookups and memory, how delayed calls and scene loads are timed, and how
 * transforms compose. Probe components log their hooks to one shared list or count calls; a test
 * acts, steps some frames and compares. The world is global, so the fixture resets it around each
 * test. A raw pointer is good only while its object lives, so tests that go past that point watch
 * through a Ref, which turns false once the object is freed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// Hook names in call order, from every probe object together, so a test with several objects sees
// them interleaved.
std::vector<std::string> g_hooks;

class Hooks : public Component {
public:
    int value = 0;
    // -1 means Awake has not run; afterwards it holds what value was at that moment, 0 unless a
    // template set it first.
    int awakeSawValue = -1;
    int updates = 0;
    int invoked = 0;
    uint64_t invokedFrame = 0;

protected:
    void Awake() override {
        awakeSawValue = value;
        g_hooks.push_back("Awake");
        // Invoke finds its target by this name, so the registration has to happen before a test
        // calls Invoke("Ping").
        RegisterInvokable("Ping", [this] {
            ++invoked;
            invokedFrame = Time::frameCount;
        });
    }
    void OnEnable() override { g_hooks.push_back("OnEnable"); }
    void Start() override { g_hooks.push_back("Start"); }
    void OnDisable() override { g_hooks.push_back("OnDisable"); }
    void OnDestroy() override { g_hooks.push_back("OnDestroy"); }

public:
    void Update() override { ++updates; }
};

// An application-wide singleton like the audio player: the first one survives, duplicates go.
class Survivor : public Component {
public:
    static inline Survivor* instance = nullptr;

protected:
    void Awake() override {
        // Destroy only takes effect later, so the return is what keeps a duplicate from going on
        // to replace the first instance.
        if (instance && instance != this) {
            Destroy(gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // A duplicate is destroyed while the first one lives, and must not clear the pointer to
        // it.
        if (instance == this) instance = nullptr;
    }
};

// Removes its own object the moment it wakes (a duplicate of a scene-wide controller).
class LeavesAtOnce : public Component {
protected:
    void Awake() override {
        g_hooks.push_back("Leaves");
        DestroyImmediate(gameObject());
    }
    void OnDestroy() override { g_hooks.push_back("LeftOnDestroy"); }
};

class WorldTest : public ::testing::Test {
protected:
    // The log is cleared after the reset, so hooks run by leftover objects cannot leak into the
    // next test.
    void SetUp() override {
        World::Get().Reset();
        g_hooks.clear();
    }
    void TearDown() override { World::Get().Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
};

// Switching off and on again repeats OnDisable and OnEnable but not Awake or Start. The object is
// active when destroyed, so a last OnDisable comes before OnDestroy.
TEST_F(WorldTest, HookOrderOverALifetime) {
    GameObject* o = GameObject::Create("o");
    auto* h = o->AddComponent<Hooks>();
    Frames(2);
    EXPECT_EQ(h->updates, 2);
    o->SetActive(false);
    Frames(1);
    EXPECT_EQ(h->updates, 2);
    o->SetActive(true);
    Destroy(o);
    Frames(1);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable", "OnDisable",
                                                 "OnDestroy"}));
}

TEST_F(WorldTest, TemplatesSetFieldsBeforeAwake) {
    // The builder sets value only after AddComponent has returned, yet Awake must see 7:
    // Instantiate has to hold back waking until the builder is done.
    Prefab prefab{"thing", [] {
                      GameObject* o = GameObject::Create("thing");
                      o->AddComponent<Hooks>()->value = 7;
                      return o;
                  }};
    GameObject* o = Instantiate(prefab, {1, 2, 0});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetComponent<Hooks>()->awakeSawValue, 7);
    EXPECT_EQ(o->transform().position(), Vector3(1, 2, 0));
}

TEST_F(WorldTest, DestroyTakesEffectAtEndOfFrameAndEmptiesHandles) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    Ref<GameObject> parentRef = parent, childRef = child;
    Ref<Hooks> hooksRef = child->AddComponent<Hooks>();
    bool aliveAtRender = false;
    // The hook captures locals by reference, so it must be taken off again before the test
    // returns.
    World::Get().SetRenderHook([&] { aliveAtRender = bool(childRef); });
    Destroy(parent);
    EXPECT_TRUE(childRef);
    Frames(1);
    World::Get().SetRenderHook(nullptr);
    EXPECT_TRUE(aliveAtRender);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(hooksRef);
}

TEST_F(WorldTest, DestroyAfterDelay) {
    Ref<GameObject> o = GameObject::Create("o");
    Destroy(o.get(), 0.5f);
    // 29 frames make 0.483 s, just short of the delay; the 30th reaches 0.5 s.
    Frames(29);
    EXPECT_TRUE(o);
    Frames(1);
    EXPECT_FALSE(o);
}

TEST_F(WorldTest, DeferredCallWithZeroDelayRunsOnALaterFrame) {
    auto* h = GameObject::Create("o")->AddComponent<Hooks>();
    Frames(1);
    // Taken before the call, to show that a zero delay means the very next frame and not a direct
    // call.
    uint64_t frame = Time::frameCount;
    h->Invoke("Ping", 0);
    EXPECT_EQ(h->invoked, 0);
    Frames(1);
    EXPECT_EQ(h->invoked, 1);
    EXPECT_EQ(h->invokedFrame, frame + 1);
}

TEST_F(WorldTest, DeferredCallWithDelayAndCancel) {
    auto* h = GameObject::Create("o")->AddComponent<Hooks>();
    h->Invoke("Ping", 0.25f);
    EXPECT_TRUE(h->IsInvoking("Ping"));
    // 14 frames are 0.233 s, and the 15th reaches 0.25 s.
    Frames(14);
    EXPECT_EQ(h->invoked, 0);
    Frames(1);
    EXPECT_EQ(h->invoked, 1);
    h->Invoke("Ping", 0.1f);
    h->CancelInvoke("Ping");
    // 0.1 s is 6 frames, so 10 would be enough for the call to show up had the cancel failed.
    Frames(10);
    EXPECT_EQ(h->invoked, 1);
}

TEST_F(WorldTest, ComponentsAddedDuringUpdateStartNextFrame) {
    class Spawner : public Component {
    public:
        Hooks* spawned = nullptr;
        void Update() override {
            // Adds a component while the world is going through its updates; the guard limits this
            // to one.
            if (!spawned) spawned = GameObject::Create("late")->AddComponent<Hooks>();
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spawner>();
    Frames(1);
    ASSERT_NE(s->spawned, nullptr);
    EXPECT_EQ(s->spawned->updates, 0);
    Frames(1);
    EXPECT_EQ(s->spawned->updates, 1);
}

TEST_F(WorldTest, SceneLoadKeepsSurvivorsAndDuplicateSurvivorDestroysItself) {
    SceneManager::RegisterScene("A", [] {
        GameObject::Create("a-thing");
        GameObject::Create("audio")->AddComponent<Survivor>();
    });
    SceneManager::RegisterScene("B", [] { GameObject::Create("b-thing"); });
    SceneManager::LoadSceneImmediately("A");
    Ref<Survivor> first = Survivor::instance;
    ASSERT_TRUE(first);
    SceneManager::LoadScene("B");
    Frames(1);
    EXPECT_EQ(GameObject::Find("a-thing"), nullptr);
    EXPECT_NE(GameObject::Find("b-thing"), nullptr);
    EXPECT_TRUE(first);
    SceneManager::LoadScene("A");
    // One frame is enough for the load, as above; the second leaves time for the duplicate's
    // deferred Destroy.
    Frames(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(Survivor::instance, first.get());
    int audioObjects = 0;
    // Counts by name over all objects, since Find returns a single object and would not reveal a
    // second one.
    for (const auto& o : World::Get().objects()) audioObjects += o->name == "audio";
    EXPECT_EQ(audioObjects, 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
}

TEST_F(WorldTest, BackgroundLoadReportsCompletion) {
    SceneManager::RegisterScene("Next", [] { GameObject::Create("next-thing"); });
    auto op = SceneManager::LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone);
    int frames = 0;
    // The cap of 20 frames turns a load that never completes into a failed check instead of a
    // hang.
    while (!op->isDone && frames < 20) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_NE(GameObject::Find("next-thing"), nullptr);
}

TEST_F(WorldTest, TransformHierarchyComposesPlacement) {
    GameObject* parent = GameObject::Create("p");
    parent->transform().setPosition({1, 1, 0});
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setLocalEulerAngles({0, 0, 90});
    GameObject* child = GameObject::Create("c", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees to (0, 2, 0), then moved by
    // (1, 1, 0) to (1, 3, 0).
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    // With true the child keeps its place in the world, so its own scale has to take over the
    // parent's factor of 2.
    child->transform().SetParent(nullptr, true);
    p = child->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 3, 1e-5);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
}

TEST_F(WorldTest, DestroyImmediateFromAwakeLeavesAtOnceAndFreesAtTheEndOfTheFrame) {
    GameObject* root = GameObject::Create("Root");
    Ref<GameObject> leaving;
    Hooks* before = nullptr;
    Hooks* after = nullptr;
    {
        World::BuildScope scope;  // woken together, as a scene is built
        before = GameObject::Create("Before", &root->transform())->AddComponent<Hooks>();
        GameObject* duplicate = GameObject::Create("Duplicate", &root->transform());
        duplicate->AddComponent<LeavesAtOnce>();
        GameObject::Create("Child", &duplicate->transform())->AddComponent<Hooks>();
        leaving = duplicate;
        after = GameObject::Create("After", &root->transform())->AddComponent<Hooks>();
    }
    // Its own hook ran, it left the hierarchy and every lookup before the scope even closed,
    // and the components woken after it were not skipped.
    ASSERT_TRUE(leaving);
    EXPECT_TRUE(leaving->isDestroying());
    // Before and After remain; Duplicate is gone and took Child with it.
    EXPECT_EQ(root->transform().children().size(), 2u);
    EXPECT_EQ(GameObject::Find("Duplicate"), nullptr);
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
    EXPECT_NE(std::find(g_hooks.begin(), g_hooks.end(), "LeftOnDestroy"), g_hooks.end());
    // 0 rather than the initial -1 proves that Awake ran, both ahead of the removal and behind it.
    EXPECT_EQ(before->awakeSawValue, 0);
    EXPECT_EQ(after->awakeSawValue, 0);
    Frames(1);
    EXPECT_FALSE(leaving);  // freed at the end of the frame
    EXPECT_EQ(before->updates, 1);
    EXPECT_EQ(after->updates, 1);
    DestroyImmediate(root);  // outside any hook: the same, and a reset frees it too
    EXPECT_EQ(GameObject::Find("Before"), nullptr);
}

}  // namespace
