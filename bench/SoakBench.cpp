// A long session in one process: the bot plays puzzle levels one after another, each in a freshly
// loaded game scene, with sounds recorded and the event log kept as in a headless run. What a
// game leaves behind must not pile up: after game 1000 the memory in use stays within 1 MB of
// what it was after game 50 (the run is marked as failed otherwise).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/EventLog.h"
#include "data/GlobalData.h"
#include "data/PlayerPrefs.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameplayController.h"
#include "platform/AudioOutput.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "scenes/GameLaunch.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"

namespace {

double MegabytesInUse() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Runs frames until the bot of the current game is done (or a frame budget runs out).
bool PlayOneGame() {
    for (int frame = 0; frame < 20000; ++frame) {
        World::Get().Frame(1.0f / 60);
        GameplayController* game = GameplayController::Instance;
        const AutoPlayer* bot = game ? game->GetComponent<AutoPlayer>() : nullptr;
        if (bot && bot->finished()) return true;
    }
    return false;
}

void BM_ThousandGames(benchmark::State& state) {
    const int games = int(state.range(0));
    char pattern[] = "/tmp/bp-soak-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    Files::SetPersistentDataPath(pattern);
    Utilities::PlayerPrefs::ResetForTests();
    Screen::width = 540;
    Screen::height = 960;
    Random::InitState(7);
    RecordingAudioOutput* sounds = InstallRecordingAudioOutput();
    EventLog::Open("");
    LaunchOptions options;
    options.level = 1;
    options.autoplay = true;
    for (auto _ : state) {
        World::Get().Reset();
        RegisterGameScenes(options);
        double atFifty = 0;
        int unfinished = 0;
        for (int game = 1; game <= games; ++game) {
            GameLink::NextGame().level = 1 + (game - 1) % GlobalData::LEVEL_COUNT;
            SceneManager::LoadSceneImmediately(GameSceneName());
            unfinished += PlayOneGame() ? 0 : 1;
            if (game == 50) atFifty = MegabytesInUse();
            if (game % 100 == 0) std::fprintf(stderr, "game %d: %.2f MB in use\n", game, MegabytesInUse());
        }
        double atEnd = MegabytesInUse();
        state.counters["MB_after_50"] = atFifty;
        state.counters["MB_after_last"] = atEnd;
        state.counters["growth_KB_per_game"] = (atEnd - atFifty) * 1024.0 / double(games - 50);
        state.counters["unfinished"] = unfinished;
        state.counters["event_lines_kept"] = double(EventLog::Lines().size());
        state.counters["sound_events_kept"] = double(sounds->events().size());
        std::fprintf(stderr, "after game %d: %.2f MB in use (%.2f after game 50)\n", games, atEnd, atFifty);
        if (atEnd - atFifty > 1.0) state.SkipWithError("memory in use grew by more than 1 MB after game 50");
    }
    World::Get().Reset();
    EventLog::Close();
    AudioOutput::Set(nullptr);
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_ThousandGames)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
