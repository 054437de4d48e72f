// How long the level catalog takes to load: all 120 level texts read from the assets folder and
// parsed, as the first game start does; and the parse alone, with the texts already in memory.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/GlobalData.h"
#include "data/MapData.h"
#include "platform/Resources.h"

namespace {

void BM_LoadLevelCatalog(benchmark::State& state) {
    Resources::SetRoot(BP_SOURCE_ASSETS);
    size_t bubbles = 0;
    for (auto _ : state) {
        GlobalData::ClearLevelData();
        GlobalData::LoadLevelData();
        if (!GlobalData::DataLoaded) state.SkipWithError(GlobalData::LoadErrorText().c_str());
        benchmark::DoNotOptimize(GlobalData::PreloadedMapData.size());
    }
    for (const auto& [n, level] : GlobalData::PreloadedMapData) bubbles += level.BubbleData->size();
    state.counters["levels"] = double(GlobalData::PreloadedMapData.size());
    state.counters["bubbles"] = double(bubbles);
    GlobalData::ClearLevelData();
}
BENCHMARK(BM_LoadLevelCatalog)->Unit(benchmark::kMillisecond);

void BM_ParseLevelTexts(benchmark::State& state) {
    Resources::SetRoot(BP_SOURCE_ASSETS);
    std::vector<std::string> texts;
    for (int n = 1; n <= GlobalData::LEVEL_COUNT; ++n)
        texts.push_back(*Resources::LoadText(MapData::ResourceName(n)));
    for (auto _ : state) {
        for (const std::string& text : texts) {
            MapData level;
            benchmark::DoNotOptimize(level.LoadFromText(text, "bench"));
        }
    }
    state.counters["levels"] = double(texts.size());
}
BENCHMARK(BM_ParseLevelTexts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
