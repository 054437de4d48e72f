/*
 * Creates, finds, activates and destroys scene nodes, leaving ownership and the timing of
 * destruction to World. An activity change runs in two passes: RefreshActiveInHierarchy first
 * settles the cached flag over the affected subtree, then PropagateActivity calls the component
 * hooks, so hooks see the new state of the objects below. Changes of activity, components or
 * parent are also noted in DrawChanges.
 */
#include "platform/GameObject.h"

#include "platform/DrawChanges.h"
#include "platform/World.h"

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::Get().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) {
    for (const auto& o : World::Get().objects())
        if (!o->destroying_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (const auto& o : World::Get().objects())
        if (!o->destroying_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // The flags below derive from this one, so when it stays the same the walk can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Components that waited inactive for their Start are due again.
    if (now)
        for (const auto& c : components_)
            if (c->dormant_) World::Get().WakeForStart(c.get());
    for (Transform* child : transform_.children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool was = activeInHierarchy_;
    activeSelf_ = value;
    RefreshActiveInHierarchy();
    DrawChanges::NoteStructure();
    bool now = activeInHierarchy_;
    // Under an inactive parent only activeSelf_ changes, and no hooks run.
    if (was != now) PropagateActivity(now);
}

void GameObject::PropagateActivity(bool nowActive) {
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroying_ || c->activationPending_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // Awake may have switched this object off, so activity is asked again. The mark is set
            // before the hook so that a nested change cannot deliver OnEnable twice.
            if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            World::Get().StopSequencesOf(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        GameObject* child = transform_.children()[i]->gameObject();
        // A child that is itself switched off was inactive before and still is, so its branch gets
        // no hooks.
        if (child->activeSelf_) child->PropagateActivity(nowActive);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component, bool updates) {
    // This pointer outlives the move: the vector holds unique_ptrs, so its growth moves the owners
    // and not the components.
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    DrawChanges::NoteStructure();
    World::Get().RegisterComponent(raw, updates);
    World::Get().ActivateComponent(raw);
}

void GameObject::OnParentChanged() {
    RefreshActiveInHierarchy();
    DrawChanges::NoteStructure();
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) World::Get().ScheduleDestroy(object, delaySeconds);
}

void DestroyImmediate(GameObject* object) { World::Get().DestroyImmediately(object); }

void Destroy(Component* component) {
    if (component) World::Get().ScheduleDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Get().MarkPersistent(object);
}
