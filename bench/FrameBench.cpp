/*
 * Times one World frame under three loads: an empty world, 500 objects that each update and run a
 * sequence, and a board of 150 physics bodies. The benchmarks share the single World, so each
 * resets it before building its load and again after timing, leaving nothing for the next to pay
 * for.
 */
#include <benchmark/benchmark.h>

#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// A small per-frame component, like a bubble's.
class Spinner : public Component {
  public:
    float angle = 0;
    void Update() override { angle += 1; }

    Sequence Drift() {
        // Never finishes: each resume moves the object a little and suspends until the next frame,
        // so the load stays constant however many iterations run.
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

// A board's worth of kinematic bubbles with colliders, a few falling ones, and the two point
// queries a frame of touch input makes.
void BM_FramePhysicsBoard(benchmark::State& state) {
    World::Get().Reset();
    GameObject* board = GameObject::Create("board");
    for (int i = 0; i < 150; ++i) {
        GameObject* o = GameObject::Create("bubble", &board->transform());
        // Integer division gives the row: i = 23 is column 3, row 2, at (1.41, 0.82).
        o->transform().setLocalPosition({float(i % 10) * 0.47f, float(i / 10) * 0.41f, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        // The first ten, the row at local y 0, are the ones left to fall.
        body->setIsKinematic(i >= 10);
        o->AddComponent<CircleCollider2D>()->radius = 0.2f;
    }
    size_t hits = 0;
    for (auto _ : state) {
        World::Get().Frame(kFrame);
        // With the board at the origin, (1, 1) is about 0.19 from the bubble at (0.94, 0.82),
        // inside its 0.2 radius; (-5, -5) lies outside the grid.
        hits += Physics2D::OverlapPoint({1, 1}) != nullptr;
        hits += Physics2D::OverlapPoint({-5, -5}) != nullptr;
    }
    benchmark::DoNotOptimize(hits);
    World::Get().Reset();
}
BENCHMARK(BM_FramePhysicsBoard)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
