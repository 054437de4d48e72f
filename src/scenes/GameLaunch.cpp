#include "scenes/GameLaunch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "ads/AdsLaunch.h"
#include "board/IBubbleBoard.h"
#include "core/EventLog.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "data/ProgressStore.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameplayController.h"
#include "platform/Debug.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "scenes/FPSDisplay.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/LevelEditorLaunch.h"
#include "scenes/LevelSelectBuilder.h"
#include "scenes/MenuScenes.h"
#include "scenes/PlaceholderScene.h"
#include "scenes/SaveNoticeDisplay.h"
#include "scenes/SceneNames.h"

namespace {
// Set when the command line asks for something this build cannot play.
bool refused = false;

std::string StateName(const GameplayController* game) {
    if (game && !game->levelError.empty()) return "error";
    if (!game || !game->callStarted || !game->allLoadingDone) return "loading";
    if (game->state.rules.outcome == GameplayController::Outcome::Won) return "won";
    if (game->state.rules.outcome == GameplayController::Outcome::Lost) return "lost";
    if (!game->gameStarted) return "opening";
    if (game->gamePaused) return "paused";
    return "playing";
}

// What the report says, taken after every frame so that it outlives the scene's teardown.
struct RunSnapshot {
    std::string state = "loading";
    std::string scene;
    std::string loggedScene;  // the last scene named in the event log
    std::string reason;       // why the level cannot be played, in the "error" state
    int score = 0, combo = 0, shotsLeft = 0, bubbles = 0, stars = 0, highScore = 0;
    bool settled = false;      // results stored and the end menu open
    GameSession session;       // the last game played, or the one asked for until it starts
    std::string autoplayLine;  // the bot's outcome line, printed once
    bool autoplayDone = false, autoplayPrinted = false;
};
RunSnapshot snapshot;

void TakeSnapshot() {
    const GameplayController* game = GameplayController::Instance;
    const GameManager* record = GameManager::currentInstance;
    snapshot.scene = SceneManager::ActiveSceneName();
    // Every scene the player moves on to; the first one is where the run was asked to start.
    if (snapshot.loggedScene.empty()) {
        snapshot.loggedScene = snapshot.scene;
    } else if (snapshot.scene != snapshot.loggedScene) {
        snapshot.loggedScene = snapshot.scene;
        EventLog::Record("scene " + snapshot.scene);
    }
    // Outside the game scene there is no game to describe.
    snapshot.state =
        snapshot.scene == SceneNames::GameSceneHybrid || snapshot.scene.empty() ? StateName(game) : "menu";
    snapshot.reason = game ? game->levelError : std::string();
    if (game) snapshot.session = game->session;
    if (game)
        if (const AutoPlayer* bot = game->GetComponent<AutoPlayer>()) {
            snapshot.autoplayLine = bot->Summary();
            snapshot.autoplayDone = bot->finished();
        }
    if (!game || !record) return;
    snapshot.settled = game->endSettled;
    snapshot.stars = game->state.earnedStars;
    snapshot.highScore = record->CurrentHighScore;
    snapshot.score = record->CurrentScore;
    snapshot.combo = record->ComboCount;
    snapshot.shotsLeft =
        record->RemainBubbleShoot + (game->_waitingBubble ? 1 : 0) + (game->_loadedBubble ? 1 : 0);
    snapshot.bubbles = 0;
    if (game->_bubbleBoard)
        if (auto* list = game->_bubbleBoard->getBubbleList())
            for (auto& b : *list) snapshot.bubbles += b ? 1 : 0;
}

bool WriteReport(const std::string& path) {
    nlohmann::json report;
    const GameSession& session = snapshot.session;
    report["mode"] = session.endless() ? "endless" : "puzzle";
    report["level"] = session.level;
    report["state"] = refused ? "refused" : snapshot.state;
    report["scene"] = snapshot.scene;
    if (!refused && snapshot.state == "error") report["reason"] = snapshot.reason;
    report["score"] = snapshot.score;
    report["combo"] = snapshot.combo;
    // An endless game has no shot limit; its counter runs below zero and means nothing.
    if (session.endless())
        report["shotsLeft"] = nullptr;
    else
        report["shotsLeft"] = snapshot.shotsLeft;
    report["bubbles"] = snapshot.bubbles;
    report["coins"] = ProgressStore::Coins(ProgressStore::Read::Peek);
    report["stars"] = snapshot.stars;
    report["highScore"] = snapshot.highScore;
    // Read without defaults, so that the report adds nothing to the player's file.
    report["storedStars"] = ProgressStore::LevelStars(session.level, ProgressStore::Read::Peek);
    int unlocked = 1;
    for (int n = GlobalData::LEVEL_COUNT; n > 1; --n)
        if (ProgressStore::LevelUnlocked(n, ProgressStore::Read::Peek)) {
            unlocked = n;
            break;
        }
    report["unlockedUpTo"] = unlocked;
    std::string text = report.dump(2) + "\n";
    std::string why;
    if (path == "-") {
        bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
        if (std::fflush(stdout) == 0 && ok && !std::ferror(stdout)) return true;
        why = std::strerror(errno);
    } else if (Files::WriteAllTextAtomic(path, text, why)) {
        return true;
    }
    Debug::LogError("Cannot write the run report to " + (path == "-" ? "standard output" : path) + ": " +
                    why);
    return false;
}
}  // namespace

bool LaunchOptions::Validate() const {
    if (level && (*level < 1 || *level > GlobalData::LEVEL_COUNT)) {
        std::fprintf(stderr, "bubblepaws: --level must be between 1 and %d\n", GlobalData::LEVEL_COUNT);
        return false;
    }
    if (int(bool(level)) + int(endless) + int(!levelFile.empty()) + int(!editFile.empty()) > 1) {
        std::fprintf(stderr, "bubblepaws: choose one of --level, --endless, --level-file and --edit\n");
        return false;
    }
    if (level && endless) {
        std::fprintf(stderr, "bubblepaws: choose either --level or --endless\n");
        return false;
    }
    if (!scene.empty()) {
        const auto& names = PlayerSceneNames();
        if (std::find(names.begin(), names.end(), scene) == names.end()) {
            std::string list;
            for (const auto& name : names) list += (list.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "bubblepaws: --scene: no scene named '%s' (scenes: %s)\n", scene.c_str(),
                         list.c_str());
            return false;
        }
    }
    // Flags that ask for two different starts are refused rather than one of them dropped.
    const bool game = level || endless || !levelFile.empty();
    if (game && !scene.empty() && scene != SceneNames::GameSceneHybrid) {
        std::fprintf(stderr, "bubblepaws: %s starts a game, not in --scene %s; give one or the other\n",
                     endless ? "--endless"
                     : level ? "--level"
                             : "--level-file",
                     scene.c_str());
        return false;
    }
    if (autoplay && !game) {
        std::fprintf(stderr, "bubblepaws: --autoplay needs a game to play: add --level N or --endless\n");
        return false;
    }
    ProductSettings::AdsMode mode;
    if (!ads.empty() && !ProductSettings::ParseAdsMode(ads, mode)) {
        std::fprintf(stderr, "bubblepaws: --ads must be on, off or fail, not '%s'\n", ads.c_str());
        return false;
    }
    return true;
}

const std::vector<std::string>& PlayerSceneNames() {
    static const std::vector<std::string> names = {SceneNames::TransitionScene, SceneNames::HomeScene,
                                                   SceneNames::LevelSelect,     SceneNames::GameSceneHybrid,
                                                   SceneNames::MyLevels,        SceneNames::LevelEditor};
    return names;
}

void RegisterGameScenes(const LaunchOptions& options) {
    SceneManager::RegisterScene("Placeholder", BuildPlaceholderScene);
    SceneManager::RegisterScene(GameSceneName(), BuildGameScene);
    SceneManager::RegisterScene(SceneNames::TransitionScene, BuildTransitionScene);
    SceneManager::RegisterScene(SceneNames::HomeScene, BuildHomeScene);
    SceneManager::RegisterScene(SceneNames::LevelSelect, BuildLevelSelectScene);
    refused = false;
    snapshot = {};
    std::optional<ProductSettings::AdsMode> adsMode;
    if (ProductSettings::AdsMode mode;
        !options.ads.empty() && ProductSettings::ParseAdsMode(options.ads, mode))
        adsMode = mode;
    AdsLaunch::Configure(adsMode);
    GameLink::NextGame() =
        options.endless ? GameSession::Endless() : GameSession::Puzzle(options.level.value_or(1));
    RegisterLevelEditorScenes();
    // A level file asked for is the next game (or the editor's level) instead.
    if (!PrepareOwnLevelLaunch(options.levelFile, options.editFile)) refused = true;
    snapshot.session = GameLink::NextGame();
    SetGameSceneAutoplay(options.autoplay);
    if (!options.eventsPath.empty()) EventLog::Open(options.eventsPath);
}

void AddRunOverlays(const LaunchOptions& options) {
    FPSDisplay::AddOverlay(options.showFps);
    SaveNoticeDisplay::AddOverlay();
}

std::string StartSceneName(const LaunchOptions& options) {
    if (refused) return "Placeholder";
    if (!options.scene.empty()) return options.scene;
    if (!options.editFile.empty()) return SceneNames::LevelEditor;
    if (!options.levelFile.empty()) return GameSceneName();
    // A game asked for on the command line starts at once; otherwise the way a player starts.
    if (options.level || options.endless) return GameSceneName();
    return SceneNames::TransitionScene;
}

static void PrintAutoplayLine() {
    if (snapshot.autoplayPrinted || snapshot.autoplayLine.empty()) return;
    snapshot.autoplayPrinted = true;
    std::printf("%s\n", snapshot.autoplayLine.c_str());
    std::fflush(stdout);
}

bool AfterFrame(const LaunchOptions& options) {
    if (refused) return false;
    TakeSnapshot();
    // The bot has nothing to play on a level that cannot be loaded.
    if (options.autoplay && snapshot.state == "error") return false;
    // An unattended game stops once it is over, its points are in and its end is settled
    // (results stored, menu open).
    if (options.autoplay && snapshot.autoplayDone && snapshot.settled) {
        PrintAutoplayLine();
        return false;
    }
    return true;
}

int FinishRun(const LaunchOptions& options) {
    if (options.autoplay && snapshot.state != "error") PrintAutoplayLine();
    bool eventsWritten = EventLog::Close();
    // A level file that cannot be read is a level that cannot be played.
    int code = refused ? (OwnLevelLaunchFailed() ? 5 : 3) : 0;
    if (!refused && snapshot.state == "error") {
        // A run that ends on a level it could not play has failed, whoever asked for the level.
        std::fprintf(stderr, "bubblepaws: level %d cannot be played: %s\n", snapshot.session.level,
                     snapshot.reason.c_str());
        code = 5;
    }
    // An output that could not be written is a failed run, not a quiet empty file.
    if (!options.reportPath.empty() && !WriteReport(options.reportPath)) code = code ? code : 4;
    if (!eventsWritten) code = code ? code : 4;
    return code;
}
