// What scripted input costs: parsing a long script, and feeding one frame's events from scripts
// of growing length (the cost of a frame should not grow with the script).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Input.h"
#include "platform/InputScript.h"

namespace {

// `events` pointer moves spread ten to a frame.
std::string Script(int64_t events) {
    std::string text;
    text.reserve(size_t(events) * 20);
    for (int64_t i = 0; i < events; ++i)
        text += std::to_string(i / 10) + " move " + std::to_string(i % 540) + " 700\n";
    return text;
}

void BM_ParseScript(benchmark::State& state) {
    std::string text = Script(state.range(0));
    for (auto _ : state) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        benchmark::DoNotOptimize(script);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseScript)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One frame of a script of N events; 100,000 such frames make a long headless run.
void BM_ApplyOneFrame(benchmark::State& state) {
    std::string error;
    auto script = InputScript::Parse(Script(state.range(0)), error);
    uint64_t frames = script->lastFrame() + 1, frame = 0;
    Input::Reset();
    for (auto _ : state) {
        Input::BeginFrame();
        script->Apply(frame, 960);
        frame = (frame + 7919) % frames;
    }
    Input::Reset();
}
BENCHMARK(BM_ApplyOneFrame)->Arg(1000)->Arg(1000000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
