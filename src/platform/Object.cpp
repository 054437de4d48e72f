/*
 * Hands each object a slot and a generation, the pair that weak handles compare to learn whether
 * their object still exists.
 */
#include "platform/Object.h"

#include <vector>

namespace {
struct Registry {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
// Never destroyed: objects still alive at exit (in statics) may be deleted after it would be.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}
}  // namespace

Object::Object() {
    Registry& r = TheRegistry();
    if (!r.freeSlots.empty()) {
        slot_ = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        slot_ = uint32_t(r.generations.size());
        r.generations.push_back(1);
        // push_back may move the array, so the published view must be refreshed.
        ObjectRegistry::g_generations = r.generations.data();
        ObjectRegistry::g_slotCount = r.generations.size();
    }
    generation_ = r.generations[slot_];
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    // Raised before the slot is reused, so old handles can't match its next holder.
    ++r.generations[slot_];
    r.freeSlots.push_back(slot_);
    --r.live;
}

void Object::RetireIdentity() {
    Registry& r = TheRegistry();
    // Keeps the slot, and the live count stays as it was.
    generation_ = ++r.generations[slot_];
}

namespace ObjectRegistry {
size_t LiveCount() { return TheRegistry().live; }
}  // namespace ObjectRegistry
