#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Sequence.h"

// The engine's state and the one-thread frame loop:
// input -> fixed steps -> Starts -> Updates -> late systems (tweens) -> sequences and deferred
// calls due -> render -> end-of-frame sequences -> pending destroys -> pending scene load.
class World {
  public:
    static World& Get();

    // Advances one frame by dt real seconds (scaled by Time::timeScale).
    void Frame(float realDeltaSeconds);

    // Systems the engine modules hook in (physics, tweens, drawing). Registered once.
    using StepSystem = std::function<void(float)>;
    void AddFixedStepSystem(const std::string& key, StepSystem system);
    void AddLateUpdateSystem(const std::string& key, StepSystem system);
    // Runs every frame after the starts and before the updates (the UI takes its presses there,
    // before game code reads the pointer).
    void AddEarlyUpdateSystem(const std::string& key, StepSystem system);
    void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
    void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
    // Called when every non-persistent object is about to go (scene change, reset).
    void AddSceneUnloadListener(const std::string& key, std::function<void()> listener);

    // Destroys everything, persistent objects included, and clears time and input (tests).
    void Reset();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t runningSequenceCount() const;

    // Awake/OnEnable of components created inside a build scope are held until the outermost
    // scope closes, so templates can set fields first (as an editor would).
    class BuildScope {
      public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    // Internal API used by GameObject, Component and the sequence awaiters.
    GameObject* CreateObject(const std::string& name, Transform* parent);
    // updates: the component's type has an Update of its own (only those join the update pass).
    void RegisterComponent(Component* c, bool updates);
    // A component that waited inactive or disabled for its Start is back in the start list.
    void WakeForStart(Component* c);
    void ActivateComponent(Component* c);  // Awake/OnEnable now, or when the build scope closes
    void ScheduleDestroy(GameObject* object, float delay);
    void ScheduleDestroy(Component* component);
    void DestroyImmediately(GameObject* object);
    void MarkPersistent(GameObject* object);
    uint64_t Adopt(Sequence::Handle handle, Component* owner);
    bool SequenceRunning(uint64_t id) const;
    void StopSequence(uint64_t id);
    void StopSequencesOf(const Component* owner);
    void Invoke(Component* owner, const std::string& name, float delay);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    void RequestSceneLoad(std::function<void()> load);
    void DestroySceneObjects();

  private:
    World() = default;
    struct SequenceEntry {
        uint64_t id;
        Component* owner;
        Sequence::Handle handle;
        bool running = false;
        bool dead = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::string name;
        double dueTime;
        uint64_t requestedFrame;
        bool dead = false;
    };
    struct PendingDestroy {
        Ref<GameObject> object;
        double dueTime;
    };

    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void ResumeWhere(const std::function<bool(const SequenceWait&)>& due);
    void RunInvokes();
    void Step(SequenceEntry& e);
    void FinishOrCompact();
    void DestroyNow(GameObject* object);
    std::vector<GameObject*> RunDestroyHooks(GameObject* object);
    void FreeSubtree(GameObject* object, const std::vector<GameObject*>& subtree);
    void FreeRetired();
    void ProcessPendingDestroys();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;    // those with an Update of their own
    std::vector<Component*> pendingStart_;  // registered, Start not yet called, not dormant
    std::vector<Component*> pendingActivation_;
    int buildDepth_ = 0;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<Ref<Component>> pendingComponentDestroys_;  // weak: a hook may destroy one first
    std::vector<GameObject*> retired_;  // destroyed at once, freed at the end of the frame
    std::vector<std::unique_ptr<SequenceEntry>> sequences_;
    std::unordered_map<uint64_t, SequenceEntry*> sequenceById_;
    std::vector<InvokeEntry> invokes_;
    uint64_t nextSequenceId_ = 1;
    double fixedAccumulator_ = 0;
    std::vector<std::pair<std::string, StepSystem>> fixedSystems_;
    std::vector<std::pair<std::string, StepSystem>> lateSystems_;
    std::vector<std::pair<std::string, StepSystem>> earlySystems_;
    std::vector<std::pair<std::string, std::function<void()>>> unloadListeners_;
    std::function<void()> inputHook_;
    std::function<void()> renderHook_;
    std::function<void()> pendingSceneLoad_;
    bool walkingComponents_ = false;
};
