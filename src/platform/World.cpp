/*
 * Owns the game objects and carries them through one fixed order of phases per call to Frame.
 * Components enter through RegisterComponent and ActivateComponent, wait in pendingStart_ for
 * their Start, and join the update pass if registered for it. Coroutines and named delayed calls
 * sit in lists whose entries are marked dead during a pass and swept out after it, so indexes stay
 * valid while game code runs. Destruction has two halves, RunDestroyHooks and then FreeSubtree, so
 * hooks run while the memory still exists. Several lists hold raw component pointers, which must
 * be removed before a component is freed.
 */
#include "platform/World.h"

#include <algorithm>
#include <cassert>

#include "platform/Debug.h"
#include "platform/DrawChanges.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace {
// Float time accumulates rounding; a wait that is due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-6;
// A frame longer than this (a debugger pause, a slow load) is clipped so physics stays stable.
constexpr float kMaxFrameSeconds = 1.0f / 3.0f;

// A known key has its value replaced in place, so it keeps its turn: after adding "a", "b" and "a"
// again, "a" still runs first. The lists are walked by range-for, so a new key must not be added
// to a list while that list is being run.
template <class T>
void Upsert(std::vector<std::pair<std::string, T>>& list, const std::string& key, T value) {
    for (auto& [k, v] : list)
        if (k == key) {
            v = std::move(value);
            return;
        }
    list.emplace_back(key, std::move(value));
}
}  // namespace

World& World::Get() {
    static World world;
    return world;
}

void World::AddFixedStepSystem(const std::string& key, StepSystem system) {
    Upsert(fixedSystems_, key, std::move(system));
}
void World::AddLateUpdateSystem(const std::string& key, StepSystem system) {
    Upsert(lateSystems_, key, std::move(system));
}
void World::AddEarlyUpdateSystem(const std::string& key, StepSystem system) {
    Upsert(earlySystems_, key, std::move(system));
}
void World::AddSceneUnloadListener(const std::string& key, std::function<void()> listener) {
    Upsert(unloadListeners_, key, std::move(listener));
}

World::BuildScope::BuildScope() { ++World::Get().buildDepth_; }

World::BuildScope::~BuildScope() {
    World& w = World::Get();
    // Only the outermost scope releases the held components; a nested one just lowers the count.
    if (--w.buildDepth_ > 0) return;
    // Activation hooks may build more objects; those join the same list.
    for (size_t i = 0; i < w.pendingActivation_.size(); ++i) {
        // Read by index, since a hook can grow this list, or open and close a scope of its own
        // whose destructor drains and clears it. Nothing of this entry is used after its hooks
        // have run.
        Component* c = w.pendingActivation_[i];
        c->activationPending_ = false;
        w.ActivateComponent(c);
    }
    w.pendingActivation_.clear();
}

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = owned.get();
    // The object remembers its slot in objects_, so FreeSubtree can remove it without a search.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent) raw->transform_.SetParent(parent, false);
    return raw;
}

void World::RegisterComponent(Component* c, bool updates) {
    if (updates) components_.push_back(c);
    // Every component waits here, with or without an Update. One registered during RunStarts or
    // RunUpdates lies past the count taken by that pass and gets its Start in the next frame at
    // the earliest.
    pendingStart_.push_back(c);
}

void World::WakeForStart(Component* c) {
    // One on its way out (a subtree being freed is detached first) must not come back.
    if (!c->dormant_ || c->destroying_) return;
    c->dormant_ = false;
    pendingStart_.push_back(c);
}

// Safe to call repeatedly in the sense that awoken_ lets Awake run once and enabledCalled_ lets
// OnEnable run once until an OnDisable. On an inactive object it does nothing and queues nothing,
// so it has to be called again when the object becomes active.
void World::ActivateComponent(Component* c) {
    if (buildDepth_ > 0) {
        if (!c->activationPending_) {
            c->activationPending_ = true;
            pendingActivation_.push_back(c);
        }
        return;
    }
    if (c->destroying_ || !c->gameObject_->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked afresh because Awake may have disabled the component, deactivated its object or
    // begun its destruction.
    if (c->enabled_ && !c->enabledCalled_ && !c->destroying_ && c->gameObject_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::ScheduleDestroy(GameObject* object, float delay) {
    // A negative delay counts as zero, which means the end of the current frame when called before
    // that phase. Queued at time 2.0 with a delay of 0.5, the object goes in the first frame whose
    // time reaches 2.5.
    pendingDestroys_.push_back({Ref<GameObject>(object), Time::time + std::max(0.0f, delay)});
}

void World::ScheduleDestroy(Component* component) { pendingComponentDestroys_.emplace_back(component); }

void World::MarkPersistent(GameObject* object) {
    // The flag goes on the root because DestroySceneObjects looks only at roots, and sparing a
    // root spares everything below it.
    Transform* root = &object->transform();
    while (root->parent()) root = root->parent();
    root->gameObject()->persistent_ = true;
}

// ---- sequences ----

uint64_t World::Adopt(Sequence::Handle handle, Component* owner) {
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = nextSequenceId_++;
    entry->owner = owner;
    entry->handle = handle;
    handle.promise().id = entry->id;
    handle.promise().owner = owner;
    SequenceEntry* raw = entry.get();
    // The entry is listed before its first step, so the body can already be found by id. Entries
    // are held by pointer, so the reference given to Step survives when the body starts further
    // sequences and the vector grows.
    sequences_.push_back(std::move(entry));
    sequenceById_[raw->id] = raw;
    Step(*raw);  // the first step runs inside the starting call
    return raw->id;
}

void World::Step(SequenceEntry& e) {
    if (e.dead) return;
    e.running = true;
    e.handle.promise().wait = {};
    e.handle.resume();
    e.running = false;
    // A body that finished and one stopped while it ran both end here. The entry itself stays in
    // sequences_ for FinishOrCompact, because a pass may be walking that vector.
    if (e.handle.done() || e.dead) {
        e.dead = true;
        e.handle.destroy();
        e.handle = {};
        sequenceById_.erase(e.id);
    }
}

bool World::SequenceRunning(uint64_t id) const { return sequenceById_.count(id) > 0; }

// An unknown or finished id is ignored. A sequence that stops itself still counts as running until
// Step gets control back.
void World::StopSequence(uint64_t id) {
    auto it = sequenceById_.find(id);
    if (it == sequenceById_.end()) return;
    SequenceEntry* e = it->second;
    e->dead = true;
    if (!e->running) {  // a running one is destroyed when it next suspends
        e->handle.destroy();
        e->handle = {};
        sequenceById_.erase(it);
    }
}

void World::StopSequencesOf(const Component* owner) {
    for (size_t i = 0; i < sequences_.size(); ++i) {
        SequenceEntry& e = *sequences_[i];
        if (!e.dead && e.owner == owner) StopSequence(e.id);
    }
}

size_t World::runningSequenceCount() const { return sequenceById_.size(); }

void World::ResumeWhere(const std::function<bool(const SequenceWait&)>& due) {
    // Sequences started during the pass are left out: Adopt has already run their first step.
    size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        SequenceEntry& e = *sequences_[i];
        // This test must come before the wait is read, since a dead entry may no longer have a
        // coroutine behind its handle.
        if (e.dead || e.running) continue;
        if (due(e.handle.promise().wait)) Step(e);
    }
}

// ---- deferred calls ----

void World::Invoke(Component* owner, const std::string& name, float delay) {
    invokes_.push_back({owner, name, Time::time + std::max(0.0f, delay), Time::frameCount});
}

// A null name cancels all calls of the owner. Entries are only marked, because this may be called
// from inside RunInvokes.
void World::CancelInvoke(const Component* owner, const std::string* name) {
    for (auto& inv : invokes_)
        if (inv.owner == owner && (!name || inv.name == *name)) inv.dead = true;
}

bool World::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const InvokeEntry& i) { return !i.dead && i.owner == owner && i.name == name; });
}

void World::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].dead) continue;
        // A call never runs in the frame that asked for it: with zero delay in frame 10, it runs
        // in frame 11.
        if (invokes_[i].requestedFrame >= Time::frameCount) continue;
        if (Time::time + kTimeEpsilon < invokes_[i].dueTime) continue;
        // Marked before the call, so the callee may queue the same name again as a new entry and
        // IsInvoking does not count this one.
        invokes_[i].dead = true;
        Component* owner = invokes_[i].owner;
        std::string name = invokes_[i].name;  // the list may grow during the call
        if (!owner->destroying_) owner->CallInvokable(name);
    }
    std::erase_if(invokes_, [](const InvokeEntry& i) { return i.dead; });
}

// ---- frame phases ----

void World::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    // Whole steps are taken and the remainder is carried over. With a step of 0.02 and a frame of
    // 0.05, two steps run and 0.01 stays for the next frame. The margin can leave the accumulator
    // very slightly negative.
    while (fixedAccumulator_ + kTimeEpsilon >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        for (auto& [key, system] : fixedSystems_) system(Time::fixedDeltaTime);
        ++Time::fixedStepCount;
        // The count has just gone up, so a wait recorded under the previous count is due, while
        // one set during this pass holds until the next step.
        ResumeWhere([](const SequenceWait& w) {
            return w.kind == WaitKind::FixedStep && w.setInFixedStep < Time::fixedStepCount;
        });
    }
}

void World::RunStarts() {
    // Only components still waiting for Start are visited; the rest never need it again.
    // Pooled objects wait inactive for many frames: those leave the list (dormant) until their
    // object is active again, so the list holds only what may start now.
    size_t n = pendingStart_.size();
    bool settled = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i];
        // A component found dormant and then woken by another's Start in the same pass is listed
        // twice; started_ makes the second entry harmless.
        if (c->started_ || c->destroying_ || c->dormant_) {
            settled = true;
            continue;
        }
        if (!c->gameObject_->activeInHierarchy() || !c->enabled_) {
            c->dormant_ = true;
            settled = true;
            continue;
        }
        // Start must not come before Awake, so this one stays listed and is tried again next
        // frame.
        if (!c->awoken_) continue;
        c->started_ = true;
        settled = true;
        c->Start();
    }
    if (settled)
        std::erase_if(pendingStart_,
                      [](Component* c) { return c->started_ || c->destroying_ || c->dormant_; });
}

void World::RunUpdates() {
    walkingComponents_ = true;
    // Nothing called from an Update may remove from components_. ScheduleDestroy,
    // DestroyImmediately and RequestSceneLoad all leave the removal to the end of Frame.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        assert(components_.size() >= n && "the component list shrank during the update pass");
        Component* c = components_[i];
        if (!c->started_ || c->destroying_ || !c->enabled_) continue;
        if (!c->gameObject_->activeInHierarchy()) continue;
        c->Update();
    }
    walkingComponents_ = false;
}

// Runs the hooks and frees the memory in one go, so it must not be reached from code of the object
// itself; DestroyImmediately is the way for that.
void World::DestroyNow(GameObject* object) {
    if (object->destroying_) return;
    FreeSubtree(object, RunDestroyHooks(object));
}

void World::DestroyImmediately(GameObject* object) {
    if (!object || object->destroying_) return;
    // Gone for everyone at once: hidden, its hooks run, out of the hierarchy and of every lookup.
    // Its memory goes at the end of the frame, since the caller may be one of its own hooks.
    object->SetActive(false);
    RunDestroyHooks(object);
    object->transform_.DetachFromParent();
    retired_.push_back(object);
}

void World::FreeRetired() {
    std::vector<GameObject*> retired;
    // Anything retired while this runs goes into the emptied list and waits for the next call.
    retired.swap(retired_);
    for (GameObject* object : retired) {
        std::vector<GameObject*> subtree{object};
        for (size_t i = 0; i < subtree.size(); ++i)
            for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(child->gameObject());
        FreeSubtree(object, subtree);
    }
}

std::vector<GameObject*> World::RunDestroyHooks(GameObject* object) {
    // Collect the subtree first; hooks run on a stable list.
    std::vector<GameObject*> subtree{object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(child->gameObject());
    // All are flagged before the first hook, so a hook that destroys another member of the subtree
    // finds it already on its way and does nothing.
    for (GameObject* o : subtree) o->destroying_ = true;
    DrawChanges::Note();
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroying_ = true;
            StopSequencesOf(c);
            CancelInvoke(c, nullptr);
            // OnDisable answers an earlier OnEnable, and OnDestroy an earlier Awake; a component
            // that was never active goes without either hook.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
    }
    return subtree;
}

void World::FreeSubtree(GameObject* object, const std::vector<GameObject*>& subtree) {
    // Drop the doomed components from the update lists while they still exist.
    std::erase_if(components_, [](Component* c) { return c->destroying_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroying_; });
    // A surviving parent must not keep a pointer to the freed child. Roots and retired objects
    // come through here with no parent.
    object->transform_.DetachFromParent();
    // Delete leaves first so no transform points at a freed parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        for (auto& c : o->components_) {
            if (c->activationPending_) std::erase(pendingActivation_, c.get());
        }
        size_t index = o->worldIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[index]);
        // The last object fills the gap: removing slot 1 of five moves the object from slot 4 into
        // slot 1 and updates its index. So objects_ does not keep creation order.
        if (index + 1 != objects_.size()) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->worldIndex_ = index;
        }
        objects_.pop_back();
        // The children were freed in earlier turns, so these pointers are stale and are dropped
        // before the object's own destructor runs.
        owned->transform_.children_.clear();
    }
}

void World::ProcessPendingDestroys() {
    // Hooks may queue more; a component or object already gone by then is passed over.
    for (size_t i = 0; i < pendingComponentDestroys_.size(); ++i) {
        Component* c = pendingComponentDestroys_[i].get();
        if (!c) continue;
        GameObject* o = c->gameObject_;
        if (!o || o->destroying_) continue;
        for (size_t k = 0; k < o->components_.size(); ++k) {
            if (o->components_[k].get() != c || c->destroying_) continue;
            c->destroying_ = true;
            DrawChanges::Note();
            StopSequencesOf(c);
            CancelInvoke(c, nullptr);
            if (c->enabledCalled_) c->OnDisable();
            if (c->awoken_) c->OnDestroy();
            // The raw pointers leave both lists before the erase below frees the component.
            std::erase(components_, c);
            std::erase(pendingStart_, c);
            o->components_.erase(o->components_.begin() + long(k));
            break;
        }
    }
    pendingComponentDestroys_.clear();
    // Destroy hooks may queue more destroys; keep going until none is due.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        if (pendingDestroys_[i].dueTime > Time::time + kTimeEpsilon) continue;
        GameObject* o = pendingDestroys_[i].object.get();
        // An empty reference marks the entry as handled for the sweep below. It is accessed by
        // index because DestroyNow runs hooks that can grow the vector.
        pendingDestroys_[i].object.reset();
        if (o) DestroyNow(o);
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !p.object; });
    // Last, so that no queued component destroy can still point into a freed object.
    FreeRetired();
}

void World::FinishOrCompact() {
    // Must run outside ResumeWhere, which relies on the positions in sequences_ staying put.
    std::erase_if(sequences_, [](const std::unique_ptr<SequenceEntry>& e) { return e->dead && !e->running; });
}

// Takes effect at the end of the frame; a second request before then replaces the first.
void World::RequestSceneLoad(std::function<void()> load) { pendingSceneLoad_ = std::move(load); }

void World::DestroySceneObjects() {
    for (auto& [key, listener] : unloadListeners_) listener();
    // Roots are gathered as references first, since DestroyNow reorders objects_ and one root's
    // hooks may take another root with them.
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : objects_)
        if (!o->transform_.parent() && !o->persistent_) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* o = r.get()) DestroyNow(o);
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !p.object; });
}

void World::Frame(float realDeltaSeconds) {
    // A negative time becomes zero and a pause of 2 seconds counts as a third of one. The time
    // scale is applied after this clip, so a scale of 2 can still give a step of two thirds.
    float dt = std::clamp(realDeltaSeconds, 0.0f, kMaxFrameSeconds);
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;

    Input::BeginFrame();
    if (inputHook_) inputHook_();
    RunFixedSteps();
    RunStarts();
    for (auto& [key, system] : earlySystems_) system(Time::deltaTime);
    RunUpdates();
    for (auto& [key, system] : lateSystems_) system(Time::deltaTime);
    ResumeWhere([](const SequenceWait& w) {
        switch (w.kind) {
            case WaitKind::Seconds:
                return w.setInFrame < Time::frameCount && Time::time + kTimeEpsilon >= w.resumeAt;
            case WaitKind::NextFrame:
                return w.setInFrame < Time::frameCount;
            case WaitKind::Sequence:
                // A sequence that waits for one later in the list sees its end only in the next
                // frame, because its own turn in this pass is already over.
                return !World::Get().SequenceRunning(w.sequenceId);
            default:
                return false;
        }
    });
    RunInvokes();
    if (renderHook_) renderHook_();
    // No frame check is needed: each sequence gets one turn per pass, so a body that waits for the
    // end of frame again resumes in the next frame.
    ResumeWhere([](const SequenceWait& w) { return w.kind == WaitKind::EndOfFrame; });
    ProcessPendingDestroys();
    FinishOrCompact();
    if (pendingSceneLoad_) {
        // Taken out and cleared before it runs, so the loader can itself request another load for
        // the following frame.
        auto load = std::move(pendingSceneLoad_);
        pendingSceneLoad_ = nullptr;
        DestroySceneObjects();
        // Holds Awake and OnEnable back until the whole scene has been built.
        BuildScope scope;
        load();
    }
}

void World::Reset() {
    // Retired objects are already flagged as destroying, so DestroyNow below would pass them over;
    // they are freed here instead.
    FreeRetired();
    for (auto& [key, listener] : unloadListeners_) listener();
    for (auto& o : objects_) o->persistent_ = false;
    std::vector<Ref<GameObject>> roots;
    for (const auto& o : objects_)
        if (!o->transform_.parent()) roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* o = r.get()) DestroyNow(o);
    // Sequences not ended by their owner's destruction are left at this point, and clearing the
    // list alone would not free their coroutine frames.
    for (auto& e : sequences_)
        if (!e->dead && e->handle) e->handle.destroy();
    sequences_.clear();
    sequenceById_.clear();
    invokes_.clear();
    pendingStart_.clear();
    pendingDestroys_.clear();
    pendingComponentDestroys_.clear();
    pendingActivation_.clear();
    pendingSceneLoad_ = nullptr;
    fixedAccumulator_ = 0;
    // Registered systems, listeners and hooks stay in place, and sequence ids go on counting, so
    // an id from before the reset matches no later sequence.
    Time::Reset();
    Input::Reset();
}
