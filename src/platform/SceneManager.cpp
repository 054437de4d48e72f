/*
 * Keeps scene builders by name and runs them, either at once or through World's end-of-frame load
 * request. Background loads wait in a list that TickAsync advances from a late-update system until
 * it requests the load. The state sits in one function-local static, so scenes can be registered
 * even during static initialisation.
 */
#include "platform/SceneManager.h"

#include <map>
#include <vector>

#include "platform/Debug.h"
#include "platform/World.h"

namespace SceneManager {
namespace {
struct State {
    std::map<std::string, std::function<void()>> builders;
    std::string active;
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        bool requested = false;
    };
    std::vector<Pending> async;
    bool systemAdded = false;
};
State& S() {
    static State state;
    return state;
}

// Callers check HasScene first: operator[] would add an empty function for an unknown name, and
// calling that throws. The name is set before the builder runs, so the builder already sees it as
// active.
void Build(const std::string& name) {
    S().active = name;
    World::BuildScope scope;
    S().builders[name]();
}

// Advances background loads: a few frames of "loading", then the switch at frame end.
void TickAsync(float) {
    for (auto& p : S().async) {
        if (p.requested) continue;
        // From 0 the progress goes 0.3, 0.6, 0.9, so the load is requested on the third tick;
        // while allowSceneActivation is false it waits at 0.9.
        p.op->progress = std::min(0.9f, p.op->progress + 0.3f);
        if (p.op->progress >= 0.9f && p.op->allowSceneActivation) {
            p.requested = true;
            std::string name = p.name;
            auto op = p.op;
            // The lambda has its own copies of name and op, as the list entry is erased at the end
            // of this tick.
            World::Get().RequestSceneLoad([name, op] {
                Build(name);
                op->progress = 1;
                op->isDone = true;
            });
        }
    }
    std::erase_if(S().async, [](const State::Pending& p) { return p.requested; });
}
}  // namespace

void RegisterScene(const std::string& name, std::function<void()> builder) { S().builders[name] = std::move(builder); }

bool HasScene(const std::string& name) { return S().builders.count(name) > 0; }

void LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    World::Get().RequestSceneLoad([name] { Build(name); });
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return op;
    }
    if (!S().systemAdded) {
        S().systemAdded = true;
        World::Get().AddLateUpdateSystem("scene-async", TickAsync);
    }
    S().async.push_back({name, op, false});
    return op;
}

void LoadSceneImmediately(const std::string& name) {
    if (!HasScene(name)) {
        Debug::LogError("Scene '" + name + "' is not registered");
        return;
    }
    World::Get().DestroySceneObjects();
    Build(name);
}

const std::string& ActiveSceneName() { return S().active; }

}  // namespace SceneManager
