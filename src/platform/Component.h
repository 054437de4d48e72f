#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/Object.h"
#include "platform/Sequence.h"

class GameObject;
class Transform;

// A unique address per type, for looking components up without asking the runtime for type
// names (which compares strings).
template <class T>
const void* ComponentTypeId() {
    static const char id = 0;
    return &id;
}

// A behaviour attached to a game object. The engine calls the hooks; the update order
// between components is not fixed.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* GetComponent() const;

    // Timed sequences owned by this component.
    SequenceRef StartSequence(Sequence sequence);
    void StopSequence(SequenceRef sequence);
    void StopAllSequences();

    // Deferred call by name: only registered names can be invoked.
    void RegisterInvokable(const std::string& name, std::function<void()> method);
    void Invoke(const std::string& name, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    // Runs a registered method now (used by the deferred call and by tests).
    bool CallInvokable(const std::string& name);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  public:
    virtual void Update() {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool destroying_ = false;
    bool activationPending_ = false;
    bool dormant_ = false;          // waiting for Start while inactive or disabled, out of the start list
    const void* typeId_ = nullptr;  // the type it was added as (AddComponent<T>)
    std::unordered_map<std::string, std::function<void()>> invokables_;
};
