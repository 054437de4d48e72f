/*
 * Holds one save-failure notice per run: Report stores the first reason, and Take hands it out
 * once.
 */
#include "platform/SaveNotice.h"

#include <utility>

#include "platform/Translate.h"

namespace SaveNotice {
namespace {
struct State {
    std::optional<std::string> pending;
    bool given = false;
};
State& S() {
    static State state;
    return state;
}
}  // namespace

void Report(const std::string& reason) {
    State& s = S();
    if (s.given || s.pending) return;
    s.pending = Fill(Tr("Progress cannot be saved: {}"), reason);
}

std::optional<std::string> Take() {
    State& s = S();
    if (!s.pending) return std::nullopt;
    // Outlives the pending text, so later failures make Report return early.
    s.given = true;
    return std::exchange(s.pending, std::nullopt);
}

void ResetForTests() { S() = State{}; }

}  // namespace SaveNotice
