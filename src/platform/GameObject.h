#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

// A named node of the scene with a transform and components. Create with
// GameObject::Create; the world owns it until Destroy.
class GameObject : public Object {
  public:
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool isDestroying() const { return destroying_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->typeId_ = ComponentTypeId<T>();
        Attach(std::move(owned), HasOwnUpdate<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = As<T>(c.get()); t && !c->destroying_) return t;
        return nullptr;
    }

    // Every component of this object that is a T, in order.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (T* t = As<T>(c.get()); t && !c->destroying_) out.push_back(t);
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (T* t = As<T>(c.get()); t && !c->destroying_) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The component as a T, or null, as cheaply as GetComponent decides it.
    template <class T>
    static const T* ComponentAs(const Component* c) {
        return As<T>(const_cast<Component*>(c));
    }

  private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string objectName);

    // Whether T has an Update of its own: a type that keeps the empty one never joins the update
    // pass. One declared again out of reach (protected) is its own.
    template <class T>
    static constexpr bool HasOwnUpdate() {
        if constexpr (requires { &T::Update; })
            return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else
            return true;
    }

    // The component as a T, or null. Whether a component type is a T is asked of the runtime
    // once per pair of types and remembered; after that a lookup compares addresses only.
    template <class T>
    static T* As(Component* c) {
        const void* type = c->typeId_;
        if (type == ComponentTypeId<T>()) return Cast<T>(c);
        if (!type) return dynamic_cast<T*>(c);
        static std::vector<std::pair<const void*, bool>> known;
        for (const auto& [id, isT] : known)
            if (id == type) return isT ? Cast<T>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        known.emplace_back(type, t != nullptr);
        return t;
    }
    template <class T>
    static T* Cast(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    void Attach(std::unique_ptr<Component> component, bool updates);
    void OnParentChanged();
    // Brings activeInHierarchy up to date here and below after an activity or parent change.
    void RefreshActiveInHierarchy();
    // Delivers OnEnable/OnDisable down the hierarchy after an activity change.
    void PropagateActivity(bool nowActive);

    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // activeInHierarchy is asked for every component every frame: it is kept, and changed down
    // the subtree when an activity or a parent changes.
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    size_t worldIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

// Destroys an object (and its children) at the end of the frame, or after a delay.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);
// Destroys an object now: its hooks run and it leaves the scene before the call returns (its
// memory is freed at the end of the frame, so this is safe from the object's own hooks).
void DestroyImmediate(GameObject* object);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);
