#include "platform/Object.h"

#include <vector>

namespace {
struct Registry {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};
Registry& TheRegistry() {
    static Registry registry;
    return registry;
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
    }
    generation_ = r.generations[slot_];
    ++r.live;
}

Object::~Object() {
    Registry& r = TheRegistry();
    ++r.generations[slot_];
    r.freeSlots.push_back(slot_);
    --r.live;
}

namespace ObjectRegistry {
bool IsAlive(uint32_t slot, uint32_t generation) {
    const Registry& r = TheRegistry();
    return slot < r.generations.size() && r.generations[slot] == generation;
}
size_t LiveCount() { return TheRegistry().live; }
}  // namespace ObjectRegistry
