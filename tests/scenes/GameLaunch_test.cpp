// Starting a game from the command line: the level and mode flags, the run report and the
// event log of a scripted run.
#include "scenes/GameLaunch.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameSceneTestSupport.h"
#include "platform/Debug.h"
#include "platform/InputScript.h"
#include "platform/SceneManager.h"
#include "scenes/GameLink.h"

namespace {

// A file that can't be opened gives an empty string, not an error: the JSON tests then stop at a
// parse error, and the event log test fails at its first getline.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Launch : public GameScene {
  protected:
    void TearDown() override {
        // The autoplay switch is set by a free function and not held by a scene, so it is turned
        // off here; the run with options.autoplay would otherwise carry over into the next test.
        SetGameSceneAutoplay(false);
        GameScene::TearDown();
    }
    // Runs the start-up the app runs, for a number of frames, with an input script.
    int Run(const LaunchOptions& options, int frames, const std::string& script = "") {
        std::string error;
        auto input = InputScript::Parse(script, error);
        EXPECT_TRUE(input) << error;
        // A script line is due when Time::frameCount reaches its leading number: the "208 up" of
        // kTwoShots is the shot that the event log test finds logged at 208.
        World::Get().SetInputHook([&input] { input->Apply(Time::frameCount, Screen::height); });
        RegisterGameScenes(options);
        SceneManager::LoadSceneImmediately(StartSceneName(options));
        for (int i = 0; i < frames; ++i) {
            World::Get().Frame(1.0f / 60);
            // AfterFrame can end the run early, so the frame count passed in is an upper limit;
            // the autoplay test relies on this.
            if (!AfterFrame(options)) break;
        }
        World::Get().Reset();  // the app tears the scene down before it reports
        return FinishRun(options);
    }
    // The path depends on the name alone, so a second run under the same name replaces the first
    // one's file. Read a file before running again if both contents are needed.
    std::string Temp(const std::string& name) { return std::string(::testing::TempDir()) + "/bp-" + name; }
};

// Aims straight up from the launcher at 540 x 960 and lets go, twice.
const char* kTwoShots =
    "200 down 270 500\n"
    "204 move 270 420\n"
    "208 up 270 420\n"
    "260 down 200 450\n"
    "262 up 200 450\n";

}  // namespace

TEST_F(Launch, ALevelFlagStartsThatPuzzleLevelAndTheReportSaysHowFarItGot) {
    // The script's points are written for this size: x 270 is the middle of 540, and y falling
    // from 500 to 420 is a move up the screen, so the first shot goes straight up.
    Screen::width = 540;
    Screen::height = 960;
    LaunchOptions options;
    options.level = 3;
    options.reportPath = Temp("report.json");
    // Frame 240 lies between the release at 208 and the second press at 260, so exactly one shot
    // has been fired when the report is written.
    EXPECT_EQ(Run(options, 240, kTwoShots), 0);
    EXPECT_EQ(GameLink::NextGame().level, 3);
    auto report = nlohmann::json::parse(ReadFile(options.reportPath));
    EXPECT_EQ(report["mode"], "puzzle");
    EXPECT_EQ(report["level"], 3);
    EXPECT_EQ(report["state"], "playing");
    EXPECT_GT(report["bubbles"].get<int>(), 0);
    int moves = GlobalData::FindLevel(3)->Moves;
    EXPECT_EQ(report["shotsLeft"], moves - 1) << "one shot fired by frame 240";
    EXPECT_EQ(report["coins"], 0);
    for (const char* field : {"score", "combo"}) EXPECT_TRUE(report.contains(field)) << field;
}

TEST_F(Launch, WithoutFlagsTheGameStartsInTheTransitionSceneAndReachesTheHomeScreen) {
    LaunchOptions options;
    options.reportPath = Temp("home.json");
    // Registered here so that the start scene and the default level and mode can be checked before
    // anything runs. Run registers the same scenes again, so registering has to bear repetition.
    RegisterGameScenes(options);
    EXPECT_EQ(StartSceneName(options), "TransitionScene");
    EXPECT_EQ(GameLink::NextGame().level, 1);
    EXPECT_EQ(GameLink::NextGame().mode, GlobalData::PUZZLE_MODE);
    EXPECT_EQ(Run(options, 30), 0);
    auto report = nlohmann::json::parse(ReadFile(options.reportPath));
    EXPECT_EQ(report["scene"], "HomeScene");
    EXPECT_EQ(report["state"], "menu");
}

TEST_F(Launch, TheSceneFlagStartsInANamedSceneAndRejectsUnknownNames) {
    struct Case {
        std::string scene;
        bool valid;
    };
    // The last two names must be refused; homescene differs from a valid name only in its
    // capitals, so the match is case-sensitive.
    for (const Case& c :
         {Case{"HomeScene", true}, Case{"LevelSelect", true}, Case{"GameSceneHybrid", true},
          Case{"TransitionScene", true}, Case{"homescene", false}, Case{"Placeholder", false}}) {
        SCOPED_TRACE(c.scene);
        LaunchOptions options;
        options.scene = c.scene;
        ::testing::internal::CaptureStderr();
        bool valid = options.Validate();
        // The capture ends before the verdict is checked, because the next case starts another and
        // gtest allows only one stderr capture at a time.
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(valid, c.valid);
        if (!c.valid) {
            EXPECT_NE(err.find("no scene named '" + c.scene + "'"), std::string::npos) << err;
            EXPECT_NE(err.find("TransitionScene, HomeScene, LevelSelect, GameSceneHybrid"), std::string::npos)
                << err;
            continue;
        }
        options.reportPath = Temp("scene.json");
        RegisterGameScenes(options);
        EXPECT_EQ(StartSceneName(options), c.scene);
        EXPECT_EQ(Run(options, 2), 0);
        // Two frames: even the transition scene has not moved on yet.
        EXPECT_EQ(nlohmann::json::parse(ReadFile(options.reportPath))["scene"], c.scene);
    }
}

TEST_F(Launch, TheEndlessFlagStartsAnEndlessGameAtItsFirstLevel) {
    LaunchOptions options;
    options.endless = true;
    options.reportPath = Temp("endless.json");
    RegisterGameScenes(options);
    EXPECT_EQ(StartSceneName(options), GameSceneName());
    EXPECT_EQ(Run(options, 120), 0);
    auto report = nlohmann::json::parse(ReadFile(options.reportPath));
    EXPECT_EQ(report["mode"], "endless");
    EXPECT_EQ(report["level"], 1);
    EXPECT_EQ(report["state"], "playing") << "no opening scroll: play begins once the rows are in";
    EXPECT_GE(report["bubbles"], 90) << "ten starting rows of nine";
    EXPECT_TRUE(report["shotsLeft"].is_null()) << "an endless game has no shot limit to count down";
}

TEST_F(Launch, TheSameSeedAndScriptGiveTheSameEventLog) {
    Screen::width = 540;
    Screen::height = 960;
    LaunchOptions options;
    options.level = 1;
    options.eventsPath = Temp("events.log");
    Random::InitState(5);
    Run(options, 420, kTwoShots);
    std::string first = ReadFile(options.eventsPath);
    // The first run has used up random numbers, so the seed is set again to give the second run
    // the same sequence.
    Random::InitState(5);
    Run(options, 420, kTwoShots);
    EXPECT_EQ(ReadFile(options.eventsPath), first);

    std::istringstream lines(first);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    // "208 shot " is nine characters long, so the field from index 9 up to the next space is
    // copied from the line itself and may hold any value. The frame, the word and the velocity are
    // pinned; the sideways velocity is zero because the aim is straight up.
    EXPECT_EQ(line, "208 shot " + line.substr(9, line.find(' ', 9) - 9) + " velocity 0.000 0.143");
    EXPECT_NE(first.find(" attach "), std::string::npos);
    EXPECT_NE(first.find(" score +"), std::string::npos);
}

TEST_F(Launch, AutoplayShootsThroughTheTouchHandlersUntilTheGameEnds) {
    LaunchOptions options;
    options.level = 1;
    options.autoplay = true;
    options.reportPath = Temp("autoplay.json");
    EXPECT_EQ(Run(options, 3000), 0);
    int shots = 0;
    for (const std::string& line : EventLog::Lines()) shots += line.find(" shot ") != std::string::npos;
    EXPECT_GE(shots, 1);
    auto report = nlohmann::json::parse(ReadFile(options.reportPath));
    EXPECT_EQ(report["state"], "won");
    // The run ends a few seconds after the game does, well inside its frame budget.
    ASSERT_FALSE(EventLog::Lines().empty());
    // stoi reads the leading frame number and stops at the space, so a line starting "208 shot"
    // gives 208. At 60 frames a second the limit of 1500 is 25 seconds, half of the 3000 frames
    // allowed.
    EXPECT_LT(std::stoi(EventLog::Lines().back()), 1500) << EventLog::Lines().back();
}
