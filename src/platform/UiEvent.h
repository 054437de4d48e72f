#pragma once
#include <functional>
#include <vector>

// A list of handlers a UI control calls (a button's click, a slider's new value).
template <class... Args>
class UiEvent {
  public:
    void AddListener(std::function<void(Args...)> handler) { listeners_.push_back(std::move(handler)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    const std::vector<std::function<void(Args...)>>& listeners() const { return listeners_; }

    void Invoke(Args... args) {
        // A handler may add or remove listeners (or destroy the control): walk a copy.
        auto current = listeners_;
        for (auto& handler : current)
            if (handler) handler(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> listeners_;
};
