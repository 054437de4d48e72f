/*
 * Keeps a component's enabled flag and its OnEnable and OnDisable hooks in step, and passes its
 * sequences and delayed calls to the World with itself as their owner. Delayed calls travel by
 * name: RegisterInvokable fills a table, Invoke refuses names missing from it, and CallInvokable
 * looks the name up again when the method is to run.
 */
#include "platform/Component.h"

#include "platform/Debug.h"
#include "platform/DrawChanges.h"
#include "platform/GameObject.h"
#include "platform/World.h"

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    DrawChanges::NoteStructure();
    if (value) World::Get().WakeForStart(this);
    // Before Awake, or while the object is inactive, only the flag changes and no hook runs here.
    if (!awoken_ || !gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (value && !enabledCalled_) {
        // Set before the hook runs, so a hook that calls setEnabled again meets the new state and
        // OnEnable is not delivered twice.
        enabledCalled_ = true;
        OnEnable();
    } else if (!value && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

SequenceRef Component::StartSequence(Sequence sequence) {
    if (!sequence) return {};
    // enabled_ is not tested: a disabled component on an active object can still start a sequence.
    if (destroying_ || !gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("A sequence could not be started because the object '" +
                          (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive");
        return {};
    }
    return SequenceRef(World::Get().Adopt(sequence.release(), this));
}

void Component::StopSequence(SequenceRef sequence) { World::Get().StopSequence(sequence.id()); }
void Component::StopAllSequences() { World::Get().StopSequencesOf(this); }

void Component::RegisterInvokable(const std::string& name, std::function<void()> method) {
    invokables_[name] = std::move(method);
}

void Component::Invoke(const std::string& name, float delaySeconds) {
    if (!invokables_.count(name)) {
        Debug::LogWarning("Trying to invoke a method that is not registered: " + name);
        return;
    }
    World::Get().Invoke(this, name, delaySeconds);
}

void Component::CancelInvoke() { World::Get().CancelInvoke(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Get().CancelInvoke(this, &name); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().IsInvoking(this, name); }

bool Component::CallInvokable(const std::string& name) {
    auto it = invokables_.find(name);
    if (it == invokables_.end()) return false;
    auto method = it->second;  // a copy: the method may re-register names
    method();
    return true;
}
