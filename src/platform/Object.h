#pragma once
#include <cstdint>
#include <string>

// Base of everything the engine can hand out weak handles to (game objects, components).
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t instanceSlot() const { return slot_; }
    uint32_t instanceGeneration() const { return generation_; }
    // Gives the object a new identity: every weak handle taken so far reads empty, as if it had
    // been destroyed. A pool does this when it takes an object back for reuse.
    void RetireIdentity();

  private:
    uint32_t slot_;
    uint32_t generation_;
};

namespace ObjectRegistry {
// A view of the slot generations, kept current by Object; read inline because every weak
// handle check goes through it.
inline const uint32_t* g_generations = nullptr;
inline size_t g_slotCount = 0;
// True while the object that held this slot and generation has not been deleted.
inline bool IsAlive(uint32_t slot, uint32_t generation) {
    return slot < g_slotCount && g_generations[slot] == generation;
}
size_t LiveCount();
}  // namespace ObjectRegistry

// A weak handle: reads empty once its object has been destroyed, so nothing dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit by design, like a pointer
        if (object) {
            slot_ = object->instanceSlot();
            generation_ = object->instanceGeneration();
            ptr_ = object;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return ptr_ && ObjectRegistry::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { *this = Ref(); }

  private:
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
    T* ptr_ = nullptr;
};
