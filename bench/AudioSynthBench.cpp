// How long the game's sounds take to make: every effect, each song, and what start-up waits for.
#include <benchmark/benchmark.h>

#include "platform/AudioClip.h"
#include "platform/Synth.h"
#include "scenes/AudioRecipes.h"

namespace {

void BM_AllEffectClips(benchmark::State& state) {
    const auto& recipes = AudioRecipes::EffectRecipes();
    size_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        for (const auto& r : recipes) {
            auto s = Synth::RenderEffect(r);
            samples += s.size();
            benchmark::DoNotOptimize(s.data());
        }
    }
    state.counters["clips"] = double(recipes.size());
    state.counters["seconds_of_sound"] = double(samples) / Synth::kSampleRate;
}
BENCHMARK(BM_AllEffectClips)->Unit(benchmark::kMillisecond);

void BM_MenuSong(benchmark::State& state) {
    auto song = AudioRecipes::MenuSong();
    for (auto _ : state) benchmark::DoNotOptimize(Synth::RenderSong(song).data());
    state.counters["seconds_of_sound"] = double(Synth::SongFrames(song)) / Synth::kSampleRate;
}
BENCHMARK(BM_MenuSong)->Unit(benchmark::kMillisecond);

void BM_GameSong(benchmark::State& state) {
    auto song = AudioRecipes::GameSong();
    for (auto _ : state) benchmark::DoNotOptimize(Synth::RenderSong(song).data());
    state.counters["seconds_of_sound"] = double(Synth::SongFrames(song)) / Synth::kSampleRate;
}
BENCHMARK(BM_GameSong)->Unit(benchmark::kMillisecond);

// What the main thread spends at start-up: it only launches the workers for every clip (as
// AudioRecipes::Prepare does). The clips finish outside the timed part.
void BM_StartupWaitForAudio(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<AudioClipPtr> clips;
        for (auto song : {AudioRecipes::MenuSong(), AudioRecipes::GameSong()}) {
            size_t frames = Synth::SongFrames(song);
            clips.push_back(
                AudioClip::RenderAsync(song.name, 2, frames, [song] { return Synth::RenderSong(song); }));
        }
        for (const auto& r : AudioRecipes::EffectRecipes())
            clips.push_back(AudioClip::RenderAsync(r.name, 1, Synth::EffectFrames(r),
                                                   [r] { return Synth::RenderEffect(r); }));
        state.PauseTiming();
        for (const auto& c : clips) benchmark::DoNotOptimize(c->samples().data());
        clips.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupWaitForAudio)->Unit(benchmark::kMillisecond)->UseRealTime();

// From start-up until every effect can be played (the songs take longer, on their own workers).
void BM_UntilEffectsReady(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<AudioClipPtr> effects;
        for (const auto& r : AudioRecipes::EffectRecipes())
            effects.push_back(AudioClip::RenderAsync(r.name, 1, Synth::EffectFrames(r),
                                                     [r] { return Synth::RenderEffect(r); }));
        for (const auto& c : effects) benchmark::DoNotOptimize(c->samples().data());
    }
}
BENCHMARK(BM_UntilEffectsReady)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
