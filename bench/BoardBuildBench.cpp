// How long a board of 100 bubbles takes to build: every bubble taken from the pool, given its
// look and linked with its neighbours (what loading a level does, over several frames); and the
// linking alone. Each build is released back to the pool before the next.
#include <benchmark/benchmark.h>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubblePrefabManager.h"
#include "board/BubbleTemplates.h"
#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "platform/World.h"

namespace {

constexpr int kBubbles = 100;

struct BenchBoard {
    BubbleBoard* board = nullptr;

    BenchBoard() {
        World::Get().Reset();
        GameObject* holder = GameObject::Create("Catalog");
        {
            World::BuildScope scope;
            BubbleTemplates::FillCatalog(*holder->AddComponent<BubblePrefabManager>());
        }
        board = Instantiate(BubbleTemplates::PuzzleBoard(BubbleTemplates::BubbleObject()))
                    ->GetComponent<BubbleBoard>();
    }
    ~BenchBoard() { World::Get().Reset(); }

    // 100 cells, 9 to a row from the top, in a mix of colours, ice and a few specials.
    static void Cell(int i, int& x, int& y, int& kind, int& special) {
        x = 1 + i % 9;
        y = -(i / 9);
        kind = 1 + (i * 7) % 6;
        special = i % 11 == 0 ? 1 : 0;
        if (i % 17 == 5) kind = 14, special = 0;
    }
    void Build() {
        for (int i = 0; i < kBubbles; ++i) {
            int x, y, kind, special;
            Cell(i, x, y, kind, special);
            board->CreateBubbleAt(x, y, kind, special);
        }
    }
    void Release() {
        ObjectPool& pool = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME);
        for (const Ref<Bubble>& b : board->_bubbleList) {
            b->ReleaseShowingPart();
            b->ResetBubbleProperties();
            pool.Despawn(b->gameObject());
        }
        board->_bubbleList.clear();
    }
};

void BM_BuildBoard100(benchmark::State& state) {
    BenchBoard bench;
    bench.Build();  // fills the pool
    bench.Release();
    for (auto _ : state) {
        bench.Build();
        state.PauseTiming();
        bench.Release();
        World::Get().Frame(1.0f / 60);  // the released looks' overlays are destroyed at the frame end
        state.ResumeTiming();
    }
    state.counters["bubbles"] = kBubbles;
}
BENCHMARK(BM_BuildBoard100)->Unit(benchmark::kMicrosecond);

void BM_LinkBoard100(benchmark::State& state) {
    BenchBoard bench;
    bench.Build();
    size_t links = 0;
    for (auto _ : state) {
        for (const Ref<Bubble>& b : bench.board->_bubbleList) b->linkedBubbles.clear();
        for (const Ref<Bubble>& b : bench.board->_bubbleList) bench.board->SetBubbleLinks(b.get());
        benchmark::ClobberMemory();
    }
    for (const Ref<Bubble>& b : bench.board->_bubbleList) links += b->linkedBubbles.size();
    state.counters["links"] = double(links);
}
BENCHMARK(BM_LinkBoard100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
