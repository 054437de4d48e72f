#include <benchmark/benchmark.h>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// A small per-frame component, like a bubble's.
class Spinner : public Component {
  public:
    float angle = 0;
    void Update() override { angle += 1; }

    Sequence Drift() {
        for (;;) {
            transform().Translate({0.0001f, 0, 0});
            co_await NextFrame();
        }
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    World::Get().Reset();
    for (auto _ : state) World::Get().Frame(kFrame);
    World::Get().Reset();
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame500ObjectsAndSequences(benchmark::State& state) {
    World::Get().Reset();
    for (int i = 0; i < 500; ++i) {
        GameObject* o = GameObject::Create("bubble");
        auto* s = o->AddComponent<Spinner>();
        s->StartSequence(s->Drift());
    }
    World::Get().Frame(kFrame);  // the Starts
    for (auto _ : state) World::Get().Frame(kFrame);
    state.counters["sequences"] = double(World::Get().runningSequenceCount());
    World::Get().Reset();
}
BENCHMARK(BM_Frame500ObjectsAndSequences)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
