// Bubble Paws in the browser: the page turns its URL parameters into the desktop's flags
// (?level=3 -> --level 3), and the game runs from the browser's frame callback.
#include <emscripten.h>
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "AppAudio.h"
#include "LaunchFlags.h"
#include "WebLevelFiles.h"
#include "WebProgressFiles.h"
#include "ads/AdsLaunch.h"
#include "core/EventLog.h"
#include "data/PlayerPrefs.h"
#include "gameplay/GameplayController.h"
#include "platform/AdViews.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Language.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/web/WebLifecycle.h"
#include "platform/web/WebRunner.h"
#include "platform/web/WebStorage.h"
#include "scenes/GameLaunch.h"

namespace {

// Ten minutes of game time, as the desktop's unattended runs: ends a stuck bot.
constexpr uint64_t kAutoplayFrameCap = 36000;
const char* const kReportFile = "/tmp/bubblepaws-report.json";
const char* const kEventsFile = "/tmp/bubblepaws-events.txt";

struct Flags {
    LaunchOptions launch;
    std::optional<uint64_t> frames, seed;
};

bool Parse(const std::vector<std::string>& args, Flags& flags, std::string& error) {
    CLI::App cli{"Bubble Paws"};
    cli.add_option("--frames", flags.frames)->check(FlagChecks::WholeNumber(1));
    cli.add_option("--seed", flags.seed)->check(FlagChecks::WholeNumber(0));
    AddLaunchOptions(cli, flags.launch);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Flags from the URL: a wrong one is left out with a warning, the rest still apply.
Flags ParseUrlFlags(int argc, char** argv) {
    // All of them at once first, and one by one only when that fails: each parse builds the whole
    // command line, which is slow enough in the browser to show in the start-up.
    const std::vector<std::string> all(argv + std::min(argc, 1), argv + argc);
    Flags flags;
    std::string error;
    if (!Parse(all, flags, error)) {
        std::vector<std::vector<std::string>> groups;
        for (const std::string& arg : all) {
            if (arg.rfind("--", 0) == 0 || groups.empty())
                groups.push_back({arg});
            else
                groups.back().push_back(arg);
        }
        std::vector<std::string> kept;
        for (const auto& group : groups) {
            std::vector<std::string> trial = kept;
            trial.insert(trial.end(), group.begin(), group.end());
            Flags probe;
            if (Parse(trial, probe, error))
                kept = std::move(trial);
            else
                std::fprintf(stderr, "bubblepaws: URL parameter ignored (%s)\n", error.c_str());
        }
        flags = Flags{};
        Parse(kept, flags, error);
    }
    if (!flags.launch.Validate()) {
        std::fprintf(stderr, "bubblepaws: URL parameters ignored; starting as usual\n");
        flags = Flags{};
    }
    return flags;
}

// The event log the desktop writes to a file goes to the console as it grows, a line each:
// "bubblepaws-event <frame> <what>".
void EchoNewEvents() {
    static size_t printed = 0;
    const std::vector<std::string>& lines = EventLog::Lines();
    // The log drops its oldest KEPT_LINES at once when it grows long.
    if (printed > lines.size())
        printed = printed >= EventLog::KEPT_LINES ? printed - EventLog::KEPT_LINES : 0;
    for (; printed < lines.size(); ++printed) std::printf("bubblepaws-event %s\n", lines[printed].c_str());
    std::fflush(stdout);
}

// The report the desktop writes to a file goes to the console as one line.
void PrintReport() {
    auto text = Files::ReadAllText(kReportFile);
    if (!text) return;
    try {
        std::printf("bubblepaws-report %s\n", nlohmann::json::parse(*text).dump().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bubblepaws: the report is not JSON (%s)\n", e.what());
    }
    std::fflush(stdout);
}

// The screen stays on while a game is in play, and may sleep on menus and the pause menu.
void KeepAwakeInPlay() {
    static bool awake = false;
    const GameplayController* game = GameplayController::Instance;
    const bool playing = game && game->gameStarted && !game->gameEnded && !game->gamePaused;
    if (playing == awake) return;
    awake = playing;
    EM_ASM(
        {
            if (Module.bpKeepAwake) Module.bpKeepAwake($0);
        },
        playing ? 1 : 0);
}

}  // namespace

// Where the game is, for the page's tests: 0 no game, 1 starting, 2 in play, 3 paused, 4 ended.
extern "C" EMSCRIPTEN_KEEPALIVE int bp_web_game_state() {
    const GameplayController* game = GameplayController::Instance;
    if (!game) return 0;
    if (game->gameEnded) return 4;
    if (!game->gameStarted) return 1;
    return game->gamePaused ? 3 : 2;
}

int main(int argc, char** argv) {
    ::umask(022);  // new files are readable by their owner (emscripten starts with no permission bits)
    static Flags flags = ParseUrlFlags(argc, argv);
    LaunchOptions& launch = flags.launch;
    const bool reportWanted = !launch.reportPath.empty();
    if (reportWanted) launch.reportPath = kReportFile;
    const bool eventsWanted = !launch.eventsPath.empty();
    if (eventsWanted) launch.eventsPath = kEventsFile;
    Resources::SetRoot("/assets");
    Files::SetPersistentDataPath(WebStorage::DataFolder());
    Device::SetOpenURLHandler([](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        return true;
    });
    Device::SetVibrateHandler(WebLifecycle::Vibrate);
    // Hidden, the page may never run again: the progress and settings go to storage first.
    WebLifecycle::SetFlushOnHide([] {
        Utilities::PlayerPrefs::Flush();
        PlatformPrefs::Save();
    });
    WebProgressFiles::Offer();
    WebLevelFiles::Offer();
    Random::InitState(flags.seed ? *flags.seed : std::random_device{}());
    static AppAudio audio(false);
    Language::UseAtStart(launch.language);  // ?lang=CODE, else the setting, else the browser's languages
    RegisterGameScenes(launch);
    RunOptions run;
    run.frames = flags.frames;
    // The bot's game is the desktop's --headless --autoplay game: the same fixed 1/60 s frames.
    if (launch.autoplay) {
        run.fixedFrameTime = true;
        if (!run.frames) run.frames = kAutoplayFrameCap;
    }
    if (AdsLaunch::Enabled()) run.bottomBandPoints = AdSize::Banner().height;
    run.start = [] {
        AddRunOverlays(flags.launch);
        SceneManager::LoadSceneImmediately(StartSceneName(flags.launch));
    };
    run.afterFrame = [eventsWanted] {
        if (eventsWanted) EchoNewEvents();
        KeepAwakeInPlay();
        return AfterFrame(flags.launch);
    };
    RunInBrowser(run, [reportWanted](int code) {
        int finish = FinishRun(flags.launch);
        if (!flags.launch.eventsPath.empty()) EchoNewEvents();
        if (reportWanted) PrintReport();
        const int exitCode = code != 0 ? code : finish;
        std::printf("bubblepaws-run-ended %d\n", exitCode);
        std::fflush(stdout);
        // The player left from the home screen: the page leaves too (page.js).
        EM_ASM(
            {
                if (Module.bpRunEnded) Module.bpRunEnded($0, $1);
            },
            exitCode, Device::QuitRequested() ? 1 : 0);
    });
    return 0;
}
