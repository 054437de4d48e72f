// A won level's results are settled once, from the final score: the bot's line, the run report,
// the event log, the win menu and the player's file all give the same score, stars and high
// score, and a game closed during the celebration has already stored them.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "GameSceneTestSupport.h"
#include "gameplay/IGameSceneController.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "scenes/GameLaunch.h"
#include "scenes/GameLink.h"

namespace {

using Utilities::PlayerPrefs;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int Number(const std::string& text, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) {
        ADD_FAILURE() << "no \"" << pattern << "\" in: " << text;
        return -1;
    }
    return std::stoi(m[1]);
}

std::string LogLine(const std::string& what) {
    for (const std::string& line : EventLog::Lines())
        if (line.find(what) != std::string::npos) return line;
    return {};
}

// What a stored file says about a level, read the way the next run of the game reads it.
struct Stored {
    int stars, highScore, coins;
    bool nextUnlocked;
    bool operator==(const Stored&) const = default;
};
Stored ReadStored(int level) {
    PlayerPrefs::ResetForTests();
    return {PlayerPrefs::GetInt("LevelStar-" + std::to_string(level)),
            PlayerPrefs::GetInt("LevelHighScore-" + std::to_string(level)), PlayerPrefs::GetInt("Coin"),
            PlayerPrefs::GetBool("LevelUnlocked-" + std::to_string(level + 1))};
}
std::ostream& operator<<(std::ostream& out, const Stored& s) {
    return out << "stars " << s.stars << " high " << s.highScore << " coins " << s.coins << " next "
               << s.nextUnlocked;
}

class Results : public GameScene {
  protected:
    void TearDown() override {
        SetGameSceneAutoplay(false);
        GameScene::TearDown();
    }
    std::string Temp(const std::string& name) { return std::string(::testing::TempDir()) + "/bp-" + name; }

    // A fresh data folder, as for a new player.
    void FreshFolder() {
        World::Get().Reset();
        std::filesystem::remove_all(Files::PersistentDataPath());
        std::filesystem::create_directories(Files::PersistentDataPath());
        PlayerPrefs::ResetForTests();
        EventLog::Open("");
        Random::InitState(1);                     // the same game each time
        GameLink::Run().winsSinceRatePrompt = 0;  // no rate prompt before the win menu
    }

    // The app's start-up and frame loop for an unattended game; `stop` ends it early (the
    // window closed), otherwise it runs until the app would stop and a few seconds more, so
    // that the menu's stars are lit and any late point would show.
    void Run(const LaunchOptions& options, const std::function<bool()>& stop = nullptr) {
        RegisterGameScenes(options);
        SceneManager::LoadSceneImmediately(StartSceneName(options));
        for (int i = 0; i < 30000; ++i) {
            World::Get().Frame(1.0f / 60);
            if (stop && stop()) return;
            if (!AfterFrame(options)) break;
        }
        Frames(180);
    }
};

TEST_F(Results, TheLineTheReportTheLogTheMenuAndTheFileAgreeOnTheFinalScore) {
    for (int level : {1, 5, 13, 40, 77}) {
        SCOPED_TRACE("level " + std::to_string(level));
        FreshFolder();
        LaunchOptions options;
        options.level = level;
        options.autoplay = true;
        options.reportPath = Temp("results.json");
        testing::internal::CaptureStdout();
        Run(options);
        ASSERT_NE(game(), nullptr);
        ASSERT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
        const int finalScore = record()->CurrentScore;
        const std::string winScore = game()->view.txtWinScore->text;
        const std::string winHigh = game()->view.txtWinHighScore->text;
        int lit = 0;
        for (const auto& star : game()->view.StarDisplay) lit += star->activeSelf() ? 1 : 0;
        World::Get().Reset();
        EXPECT_EQ(FinishRun(options), 0);
        const std::string line = testing::internal::GetCapturedStdout();
        const std::string results = LogLine(" results ");
        ASSERT_FALSE(results.empty());
        auto report = nlohmann::json::parse(ReadFile(options.reportPath));
        const Stored stored = ReadStored(level);

        // The score.
        EXPECT_EQ(Number(line, "score (\\d+)"), finalScore) << line;
        EXPECT_EQ(report["score"], finalScore);
        EXPECT_EQ(Number(results, "results score (\\d+)"), finalScore) << results;
        EXPECT_EQ(winScore, "Score: " + std::to_string(finalScore));
        // The stars.
        const int stars = Number(results, "stars (\\d+)");
        EXPECT_EQ(Number(line, "stars (\\d+)"), stars) << line;
        EXPECT_EQ(report["stars"], stars);
        EXPECT_EQ(lit, stars);
        const std::array<int, 3> targets = *GlobalData::FindLevel(level)->Targets;
        EXPECT_EQ(stars, finalScore >= targets[2] ? 3 : finalScore >= targets[1] ? 2 : 1);
        // The best stars, the high score and the coins of a first win.
        EXPECT_EQ(Number(results, "best (\\d+)"), stars);
        EXPECT_EQ(Number(results, "high (\\d+)"), finalScore);
        EXPECT_EQ(report["highScore"], finalScore);
        EXPECT_EQ(winHigh, "Highscore: " + std::to_string(finalScore));
        EXPECT_EQ(report["storedStars"], stars);
        EXPECT_EQ(report["coins"], stars);
        EXPECT_EQ(stored, (Stored{stars, finalScore, stars, true}));
    }
}

TEST_F(Results, AGameClosedDuringTheCelebrationHasStoredWhatItWon) {
    for (int level : {5, 13}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LaunchOptions options;
        options.level = level;
        options.autoplay = true;
        FreshFolder();
        Run(options);
        ASSERT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
        const Stored whole = ReadStored(level);
        const int bonusEvents = [] {
            int count = 0, after = 0;
            for (const std::string& l : EventLog::Lines()) {
                after += l.find(" victory ") != std::string::npos;
                count += after && l.find(" score +") != std::string::npos;
            }
            return count;
        }();
        ASSERT_GT(bonusEvents, 0) << "points land during the celebration of this level";

        // The same game again, closed a few frames after the win: no results shown, no flush at
        // exit, only what the game wrote while it ran.
        FreshFolder();
        int afterWin = -1;
        Run(options, [&afterWin] {
            if (afterWin < 0 && !LogLine(" victory ").empty()) afterWin = 0;
            return afterWin >= 0 && ++afterWin > 10;
        });
        EXPECT_TRUE(LogLine(" results ").empty()) << "closed before the results were shown";
        EXPECT_EQ(ReadStored(level), whole);
    }
}

}  // namespace
