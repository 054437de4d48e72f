// Resident memory over a long unattended endless run: the bot plays endless games one after
// another (a lost game starts again in a fresh scene) for BP_ENDLESS_FRAMES frames (200000 by
// default, about 55 minutes of play). Reports the resident set after the first minute of play
// and at the end, and the number of live objects, so that a leak of bubbles or effects shows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchGameWorld.h"
#include "data/PlayerPrefs.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameplayController.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_EndlessLongRun(benchmark::State& state) {
    const char* env = std::getenv("BP_ENDLESS_FRAMES");
    const int frames = env ? std::max(kFramesPerMinute * 2, std::atoi(env)) : 200000;
    BenchGameWorld world(7);
    if (!world.ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    SceneManager::RegisterScene(GameSceneName(), BuildGameScene);
    SetGameSceneAutoplay(true);
    double firstMinute = 0, highest = 0, last = 0;
    int games = 1, levels = 0;
    size_t objects = 0;
    for (auto _ : state) {
        GameLink::NextGame() = GameSession::Endless();
        SceneManager::LoadSceneImmediately(GameSceneName());
        bool restarting = false;
        for (int frame = 1; frame <= frames; ++frame) {
            World::Get().Frame(1.0f / 60);
            GameplayController* game = GameplayController::Instance;
            const AutoPlayer* bot = game ? game->GetComponent<AutoPlayer>() : nullptr;
            if (bot && bot->finished() && !restarting) {
                // The run goes on with a new endless game, as the lose menu's restart would.
                levels += game->session.level;
                ++games;
                GameLink::NextGame() = GameSession::Endless();
                SceneManager::LoadScene(GameSceneName());
                restarting = true;
            } else if (bot && !bot->finished()) {
                restarting = false;
            }
            if (frame == kFramesPerMinute) firstMinute = ResidentMegabytes();
            if (frame > kFramesPerMinute) highest = std::max(highest, ResidentMegabytes());
            if (frame % 20000 == 0)
                std::fprintf(stderr, "frame %d: %.1f MB resident, %zu objects, game %d\n", frame,
                             ResidentMegabytes(), World::Get().objects().size(), games);
        }
        last = ResidentMegabytes();
        objects = World::Get().objects().size();
    }
    state.counters["frames"] = frames;
    state.counters["games"] = games;
    state.counters["levelsReached"] = levels;
    state.counters["rssAfterMinuteMB"] = firstMinute;
    state.counters["rssHighestMB"] = highest;
    state.counters["rssEndMB"] = last;
    state.counters["growthMB"] = highest - firstMinute;
    state.counters["objectsAtEnd"] = double(objects);
    SetGameSceneAutoplay(false);
}
BENCHMARK(BM_EndlessLongRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
