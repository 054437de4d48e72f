// Bubble Paws: command line, backend choice and the frame loop.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "AppAudio.h"
#include "HelpGroups.h"
#include "InstallPaths.h"
#include "LaunchFlags.h"
#include "LevelCommands.h"
#include "ManPage.h"
#include "ProgressCommands.h"
#include "ads/AdsLaunch.h"
#include "data/ProgressTransfer.h"
#include "platform/AdViews.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/InputRecorder.h"
#include "platform/InputScript.h"
#include "platform/Language.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/sdl/AppRunner.h"
#include "platform/sdl/FontCache.h"
#include "scenes/GameLaunch.h"
#include "scenes/SceneKit.h"

namespace fs = std::filesystem;

namespace {
// "WxH" with two to five digits on each side.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const std::string& digits, int& out) {
        if (digits.size() < 2 || digits.size() > 5) return false;
        for (char c : digits)
            if (c < '0' || c > '9') return false;
        out = std::stoi(digits);
        return true;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

// Ten minutes of game time: far longer than any level, short enough to end a stuck run.
constexpr uint64_t kAutoplayFrameCap = 36000;

int Fail(const std::string& message) {
    std::fprintf(stderr, "bubblepaws: %s\n", message.c_str());
    return 2;
}

// "-" in a file flag: standard input (--input) or standard output (--report, --events).
constexpr const char* kStandardStream = "-";

// Whether two file flags name one file (also through another spelling of its path).
bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty() || a == kStandardStream || b == kStandardStream) return false;
    // Made absolute first: a relative name of a file that does not exist yet stays relative.
    auto canonical = [](const std::string& name, std::error_code& ec) {
        fs::path absolute = fs::absolute(name, ec);
        return ec ? absolute : fs::weakly_canonical(absolute, ec);
    };
    std::error_code ea, eb;
    fs::path pa = canonical(a, ea), pb = canonical(b, eb);
    return ea || eb ? a == b : pa == pb;
}

// Why a data folder named on purpose cannot be used, if it cannot: it is made when missing.
std::optional<std::string> DataFolderError(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? std::nullopt : std::optional<std::string>("it is not a folder");
    // Too long, a loop of links, no permission: said as the system says it.
    if (errno != ENOENT) return Files::ErrorText(errno);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return ec.message();
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "it cannot be made";
    return std::nullopt;
}

// The exit code of a start that finds its data folder owned by another running game.
constexpr int kDataFolderInUse = 6;

// Takes the data folder for this run, settles an import that was cut short and clears what a
// killed writer left. False when another game owns the folder (said on stderr).
bool OwnDataFolder() {
    if (auto problem = Files::DataFolderProblem()) {
        std::fprintf(stderr,
                     "bubblepaws: %s; progress is kept in memory only and is lost when the game ends "
                     "(give --data-dir DIR to keep it)\n",
                     problem->c_str());
        return true;
    }
    const std::string folder = Files::PersistentDataPath();
    std::string why;
    if (!Files::AcquireDataFolder(folder, why)) {
        std::fprintf(
            stderr,
            "bubblepaws: cannot use the data folder %s: %s; close it first or give another --data-dir\n",
            folder.c_str(), why.c_str());
        return false;
    }
    if (std::string done = ProgressTransfer::CompletePendingImport(); !done.empty())
        Debug::LogWarning("Progress: " + done);
    if (size_t stale = Files::RemoveStaleTemporaryFiles(folder))
        Debug::Log("Removed " + std::to_string(stale) + " temporary files left by an interrupted save in " +
                   folder);
    return true;
}

// Whether a folder looks like the game's assets: it has its levels or its sprites.
bool HoldsAssets(const std::string& folder) {
    std::error_code ec;
    return fs::is_directory(fs::path(folder) / "levels", ec) ||
           fs::is_directory(fs::path(folder) / "sprites", ec);
}
}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Bubble Paws - a bubble shooter for one finger"};
    bool headless = false;
    std::optional<uint64_t> frames, atFrame, seed;
    std::string screenshot, dataDir, assetsDir, inputFile, logFile, window = "540x960";
    LaunchOptions launch;
    cli.add_flag("--headless", headless, "Run without a window (fixed 1/60 s frames, recorded sound)");
    cli.add_option("--frames", frames, "Stop after this many frames")->check(FlagChecks::WholeNumber(1));
    cli.add_option("--seed", seed, "Seed of the random generator")->check(FlagChecks::WholeNumber(0));
    cli.add_option("--screenshot", screenshot, "Write a PNG of a frame (the last one, or --at-frame)")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--at-frame", atFrame, "Frame to capture with --screenshot")
        ->check(FlagChecks::WholeNumber(1));
    cli.add_option("--data-dir", dataDir, "Folder for the player's progress and settings")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--assets", assetsDir, "Load the game's assets (levels, sprites) from this folder")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--input", inputFile,
                   "Scripted pointer and key events by frame (see README; - for standard input)")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--log", logFile, "Also write the log to this file")->check(FlagChecks::NotEmpty());
    std::string frameTimesFile;
    cli.add_option("--frame-times", frameTimesFile,
                   "In a window, write each frame's work (input to present, before the wait for the next "
                   "frame) in microseconds to this file when the run ends, one line per frame")
        ->check(FlagChecks::NotEmpty());
    std::string recordFile;
    cli.add_option("--record", recordFile,
                   "Write the session's input to this file as an input script (with its seed and window), "
                   "for --headless --input to replay")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--window", window,
                   "Window size in pixels, WxH (starts in a window even after fullscreen)");
    bool fullscreen = false;
    cli.add_flag("--fullscreen", fullscreen,
                 "Start in fullscreen (F11 or Alt+Enter switches; the choice is kept)");
    AddLaunchOptions(cli, launch);
    ProgressCommands progress;
    progress.AddTo(cli);
    LevelCommands levels;
    levels.AddTo(cli);
    // The assets line tells an installed copy from a source build at a glance.
    cli.set_version_flag("--version", std::string("bubblepaws ") + BP_VERSION +
                                          "\nCopyright (c) 2026 The Bubble Paws developers"
                                          "\nLicence: MIT (Expat), free to use, change and share; no warranty"
                                          "\nassets: " +
                                          InstalledAssetsFolder().value_or(Resources::Root()));
    OrganizeHelp(cli);
    AddManPageFlag(cli);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return cli.exit(e);  // --help and --version
        // Every usage error looks the same and exits 2, the library's own ones too.
        return Fail(std::string(e.what()) + " (see --help)");
    }
    SetCommandName(argc > 0 && *argv[0] ? argv[0] : "bubblepaws");

    RunOptions run;
    run.headless = headless;
    // An explicit window size asks for a window, whatever was kept from the last run.
    run.fullscreen = fullscreen              ? FullscreenChoice::On
                     : cli.count("--window") ? FullscreenChoice::Off
                                             : FullscreenChoice::Kept;
    run.frames = frames;
    // An unattended game runs until its end is settled; only an explicit --frames cuts it short.
    if (launch.autoplay && headless && !frames) run.frames = kAutoplayFrameCap;
    run.screenshotPath = screenshot;
    run.screenshotFrame = atFrame;
    run.frameTimesPath = frameTimesFile;
    if (atFrame && screenshot.empty()) return Fail("--at-frame needs --screenshot");
    if (atFrame && frames && *atFrame > *frames) return Fail("--at-frame is after the last frame (--frames)");
    if (!ParseWindowSize(window, run.width, run.height))
        return Fail("--window must look like 540x960, not '" + window + "'");
    if (run.width < 90 || run.height < 160) return Fail("--window is too small (at least 90x160)");
    if (FlagChecks::FitWithin(run.width, run.height, FlagChecks::MAX_WINDOW_SIDE,
                              FlagChecks::MAX_WINDOW_SIDE))
        std::fprintf(stderr, "bubblepaws: --window %s is larger than %dx%d; using %dx%d\n", window.c_str(),
                     FlagChecks::MAX_WINDOW_SIDE, FlagChecks::MAX_WINDOW_SIDE, run.width, run.height);

    // Two flags naming one file would write over each other, or over the input script, before
    // anything is opened.
    const std::pair<const char*, const std::string*> files[] = {
        {"--input", &inputFile},           {"--record", &recordFile},     {"--report", &launch.reportPath},
        {"--events", &launch.eventsPath},  {"--screenshot", &screenshot}, {"--log", &logFile},
        {"--frame-times", &frameTimesFile}};
    for (size_t i = 0; i < std::size(files); ++i)
        for (size_t j = i + 1; j < std::size(files); ++j)
            if (SameFile(*files[i].second, *files[j].second))
                return Fail(std::string(files[i].first) + " and " + files[j].first + " name the same file " +
                            *files[i].second);
    if (launch.reportPath == kStandardStream && launch.eventsPath == kStandardStream)
        return Fail("--report and --events cannot both write to standard output (-)");
    if (std::string why; !logFile.empty() && !Debug::SetLogFile(logFile, why))
        return Fail("cannot write the log file " + logFile + ": " + why);
    if (!dataDir.empty()) {
        if (auto why = DataFolderError(dataDir))
            return Fail("cannot use the data folder " + dataDir + ": " + *why);
        std::error_code ec;
        fs::path absolute = fs::absolute(dataDir, ec);
        if (ec) return Fail("cannot use the data folder " + dataDir + ": " + ec.message());
        Files::SetPersistentDataPath(absolute.string());
    } else if (const char* env = std::getenv("BUBBLEPAWS_DATA_DIR"); env && *env) {
        if (auto why = DataFolderError(env))
            return Fail(std::string("cannot use the data folder ") + env + " (BUBBLEPAWS_DATA_DIR): " + *why);
    }
    if (!assetsDir.empty()) {
        std::error_code ec;
        bool exists = fs::exists(assetsDir, ec);
        if (ec) return Fail("cannot use the assets folder " + assetsDir + ": " + ec.message());
        if (!exists) return Fail("the assets folder " + assetsDir + " does not exist");
        if (!fs::is_directory(assetsDir, ec))
            return Fail("--assets " + assetsDir + " is a file, not a folder");
        // A mistyped folder would otherwise start a game of placeholders with 120 level errors.
        if (!HoldsAssets(assetsDir))
            return Fail("the folder " + assetsDir + " holds no game assets (no levels/ or sprites/ in it)");
        fs::path absolute = fs::absolute(assetsDir, ec);
        if (ec) return Fail("cannot use the assets folder " + assetsDir + ": " + ec.message());
        Resources::SetRoot(absolute.string());
    } else if (auto installed = InstalledAssetsFolder()) {
        Resources::SetRoot(*installed);
    }
    if (progress.Requested()) return progress.Run();
    if (levels.Requested()) return levels.Run();
    if (!HoldsAssets(Resources::Root()))
        return Fail("no game assets found in " + Resources::Root() +
                    " (the installation is incomplete); reinstall the game or give --assets DIR");
    std::optional<InputScript> script;
    bool windowFromScript = false;
    if (!inputFile.empty()) {
        // Checked before it is read: a FIFO never blocks, /dev/zero is no script.
        std::string why;
        auto text = inputFile == kStandardStream
                        ? Files::ReadStandardInput(InputScript::MAX_SCRIPT_BYTES, why)
                        : Files::ReadRegularFile(inputFile, InputScript::MAX_SCRIPT_BYTES, why);
        const std::string shown = inputFile == kStandardStream ? "standard input" : inputFile;
        if (!text) return Fail("cannot read the input script " + shown + ": " + why);
        std::string error;
        script = InputScript::Parse(*text, error);
        if (!script) return Fail(shown + ": " + error);
        run.input = &*script;
        // A recorded session brings its seed, screen and length; flags given here still win.
        const auto& settings = script->settings();
        try {
            if (auto it = settings.find("seed"); it != settings.end() && !seed)
                seed = std::stoull(it->second);
            if (auto it = settings.find("frames"); it != settings.end() && !frames)
                run.frames = std::stoull(it->second);
        } catch (const std::exception&) {
            return Fail(inputFile + ": the recorded seed or frame count is not a whole number");
        }
        if (auto it = settings.find("window"); it != settings.end() && !cli.count("--window")) {
            if (!ParseWindowSize(it->second, run.width, run.height) || run.width < 90 || run.height < 160)
                return Fail(inputFile + ": the recorded window '" + it->second +
                            "' is not a size like 540x960");
            windowFromScript = true;
        }
    }
    if (!launch.Validate()) return 2;
    // Files written during or after the run must be writable before it starts.
    for (auto [flag, path] :
         {std::pair{"--report", &launch.reportPath}, std::pair{"--events", &launch.eventsPath},
          std::pair{"--screenshot", &screenshot}, std::pair{"--record", &recordFile},
          std::pair{"--frame-times", &frameTimesFile}}) {
        std::string why;
        bool toStdout =
            *path == kStandardStream && (path == &launch.reportPath || path == &launch.eventsPath);
        if (!path->empty() && !toStdout && !FlagChecks::CanWriteFile(*path, why))
            return Fail(std::string("cannot write the ") + flag + " file " + *path + ": " + why);
    }
    if (!OwnDataFolder()) return kDataFolderInUse;

    // A headless run never starts a browser: the link goes to the log instead.
    if (headless)
        Device::SetOpenURLHandler([](const std::string& url) {
            Debug::Log("Link recorded, not opened (headless run): " + url);
            return true;
        });
    const uint64_t seedUsed = seed ? *seed : headless ? 1 : std::random_device{}();
    Random::InitState(seedUsed);
    if (!headless && !WindowDisplayAvailable()) return 1;
    AppAudio audio(headless);
    if (auto locale = InstalledLocaleFolder()) Language::SetCatalogueFolder(*locale);
    if (auto installed = InstalledAssetsFolder())
        FontCache::SetFallbackFontFile(*installed + "/fonts/bubblepaws-cjk.ttf");
    Language::UseAtStart(launch.language);
    RegisterGameScenes(launch);
    if (AdsLaunch::Enabled()) {
        // Room for the banner below the game; the default window grows by it so the game keeps
        // its 540 x 960.
        run.bottomBandPoints = AdSize::Banner().height;
        if (!headless && !cli.count("--window") && !windowFromScript)
            run.height += int(std::lround(run.height * double(run.bottomBandPoints) / 640));
    }
    // A recorded session runs on fixed 1/60 s frames, as its headless replay will.
    InputRecorder recorder;
    uint64_t framesRun = 0;
    if (!recordFile.empty()) run.fixedFrameTime = true;
    run.startColor = SceneKit::kLoadingScreenRgb;
    run.start = [&] {
        if (!recordFile.empty()) {
            recorder.SetSetting("seed", std::to_string(seedUsed));
            recorder.SetSetting("window",
                                std::to_string(Screen::width) + "x" + std::to_string(Screen::height));
            recorder.Start();
        }
        AddRunOverlays(launch);
        SceneManager::LoadSceneImmediately(StartSceneName(launch));
    };
    run.afterFrame = [&] {
        framesRun = Time::frameCount;
        return AfterFrame(launch);
    };
    int code = RunApp(run);
    int finish = FinishRun(launch);
    if (!recordFile.empty()) {
        recorder.Stop();
        recorder.SetSetting("frames", std::to_string(framesRun));
        std::string text = recorder.Text();
        std::string args;
        for (int i = 1; i < argc; ++i) args += std::string(" ") + argv[i];
        text = "# Recorded with:" + args + "\n" + text;
        if (std::string why; !Files::WriteAllTextAtomic(recordFile, text, why)) {
            std::fprintf(stderr, "bubblepaws: cannot write the recording %s: %s\n", recordFile.c_str(),
                         why.c_str());
            if (code == 0 && finish == 0) return 1;
        } else {
            Debug::Log("Session recorded to " + recordFile + " (" + std::to_string(recorder.events().size()) +
                       " events over " + std::to_string(framesRun) + " frames)");
        }
    }
    if (auto failure = Debug::LogFileFailure()) {
        std::fprintf(stderr, "bubblepaws: %s\n", failure->c_str());
        if (code == 0 && finish == 0) return 4;
    }
    return code != 0 ? code : finish;
}
