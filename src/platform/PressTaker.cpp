#include "platform/PressTaker.h"

#include <algorithm>
#include <vector>

#include "platform/GameObject.h"

namespace {
// The takers that have woken, so that a press need not search the scene for modal ones.
std::vector<Ref<PressTaker>>& Takers() {
    static std::vector<Ref<PressTaker>> takers;
    return takers;
}
}  // namespace

void PressTaker::Awake() { Takers().emplace_back(this); }

void PressTaker::OnDestroy() {
    std::erase_if(Takers(), [this](const Ref<PressTaker>& t) { return !t || t.get() == this; });
}

bool PressTaker::AnyModalActive() {
    return std::any_of(Takers().begin(), Takers().end(), [](const Ref<PressTaker>& t) {
        return t && t->modal && t->enabled() && t->gameObject()->activeInHierarchy();
    });
}
