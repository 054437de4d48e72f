// The end of a game: bonus shots for what is left, stars, progress written to the player's
// file, the defeat's counting score, and the win menu reached even without a dragon.
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "GameSceneTestSupport.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"
#include "platform/Debug.h"
#include "platform/KeyedAnimation.h"
#include "platform/Text.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneController.h"

namespace {

using Utilities::PlayerPrefs;

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class EndOfGame : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        GameLink::Run().winsSinceRatePrompt = 0;
        GameLink::Run().unlockedLevel = -1;
        GameLink::Run().walkToUnlocked = false;
    }

    // A level whose single row of one colour pops as a whole when a shot of that colour lands.
    void StartOneShotLevel(int level, int moves = 10, std::array<int, 3> targets = {1000, 2000, 3000}) {
        InstallLevel(level, {"10,10,10,10,10,10,10,10,10"}, moves, targets);
        StartLevel(level);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
    }
    // Shoots straight up into the row; the board empties and the game is won.
    void ShootTheRow() {
        Bubble* shot = Launch(Launcher(), {0, 1.f / 7});
        shot->SetBubbleColor(1, 0, false);
        ASSERT_TRUE(RunUntil([] { return game()->gameEnded; }, 300));
        ASSERT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
    }
    static GameObject* WinMenu() { return game()->gameSceneController->WinMenu.get(); }
    static GameObject* LoseMenu() { return game()->gameSceneController->LoseMenu.get(); }
    static std::string Shown(const Ref<Text>& text) { return text ? text->text.get() : "<none>"; }
};

TEST_F(EndOfGame, AWonLevelIsWrittenToThePlayersFileAndTheWinMenuOpens) {
    StartOneShotLevel(3, 10, {100, 200, 250});              // the row alone is worth three stars
    const int shotsLeft = record()->RemainBubbleShoot + 1;  // the waiting bullet goes back too
    ShootTheRow();
    EXPECT_EQ(record()->CurrentResource, 0) << "no dragon was freed on this board";
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 8));
    EXPECT_TRUE(WinMenu()->activeSelf());
    EXPECT_TRUE(game()->gameSceneController->PopupBackground->activeSelf());
    EXPECT_FALSE(game()->view.mainGameplayObject->activeSelf())
        << "the launcher and cat step aside for the menu";
    EXPECT_FALSE(game()->view.hudContainObjects1->activeSelf());
    EXPECT_FALSE(game()->view.hudContainObjects2->activeSelf());

    std::string file = FileText(PlayerPrefs::FileName());
    EXPECT_NE(file.find("LevelStar-3 : 3 : System.Int32"), std::string::npos) << file;
    EXPECT_NE(file.find("LevelUnlocked-4 : True : System.Boolean"), std::string::npos) << file;
    EXPECT_NE(file.find("Coin : 3 : System.Int32"), std::string::npos) << file;
    EXPECT_NE(file.find("LevelHighScore-3 : " + std::to_string(record()->CurrentHighScore)),
              std::string::npos);
    EXPECT_EQ(GameLink::Run().unlockedLevel, 4);
    EXPECT_TRUE(GameLink::Run().walkToUnlocked);
    EXPECT_EQ(Shown(game()->view.txtWinCoin), "Coin: 3");

    // Every shot left went up as a bonus bubble worth 50, and all of them had scored when the
    // results were taken: the menu shows the final score, and nothing comes after it.
    const int combo = record()->ComboCount;  // the shot and the row of nine popped in one combo step
    const int final = 10 * (20 + 5 * combo) + shotsLeft * (50 + 5 * combo);
    EXPECT_EQ(Shown(game()->view.txtWinScore), "Score: " + std::to_string(final));
    EXPECT_EQ(Shown(game()->view.txtWinHighScore), "Highscore: " + std::to_string(final));
    ASSERT_TRUE(RunUntil([] { return game()->view.StarDisplay[0]->activeSelf(); }, 60));
    EXPECT_FALSE(game()->view.StarDisplay[1]->activeSelf()) << "the stars light one by one";
    Frames(31);
    EXPECT_TRUE(game()->view.StarDisplay[1]->activeSelf());
    Frames(120);
    EXPECT_EQ(record()->CurrentScore, final);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-3"), final);

    // A new run of the game reads the same progress back from the file.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-3"), 3);
    EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-4"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 3);
}

TEST_F(EndOfGame, AFreedDragonWhoseReleaseNeverEndsHoldsTheResultsOnlyForALimitedTime) {
    struct Case {
        const char* name;
        bool dragonFreed;
        float atLeast, atMost;  // seconds from the win to the results
    };
    // With no shots left in the level only the waiting bullet goes back: one throw, and the
    // results once its bonus has landed, 2 s after the throw (later than the 1.5 s wait).
    const float release = GameplayController::LONGEST_BIRD_RELEASE + GameplayController::BIRD_RELEASE_MARGIN;
    for (const Case& c : {Case{"no dragon", false, 2.0f, 2.3f},
                          Case{"a release that never reports", true, release + 2.0f, release + 2.3f}}) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        StartOneShotLevel(4, 2);
        if (c.dragonFreed) record()->CurrentResource = 1;
        ShootTheRow();
        EXPECT_TRUE(PlayerPrefs::HasKey("LevelStar-4")) << "the win is stored as soon as it is known";
        auto settled = [] {
            for (const std::string& line : EventLog::Lines())
                if (line.find(" results ") != std::string::npos) return true;
            return false;
        };
        int frames = 0;
        while (!settled() && frames < 60 * 10) {
            Frame();
            ++frames;
        }
        EXPECT_GE(float(frames) / 60, c.atLeast);
        EXPECT_LE(float(frames) / 60, c.atMost);
        EXPECT_TRUE(RunUntil([] { return game()->endSettled; }, 60));
        PlayerPrefs::DeleteAll();
        EventLog::Clear();
    }
}

TEST_F(EndOfGame, StarsStoredBestCoinsAndUnlocksFollowTheScoreAndWhatWasStored) {
    struct Case {
        const char* name;
        int level, score;
        const char* stored;  // the file before the game
        int stars, bestStored, coins, unlocked;
        const char* warning;
    };
    const Case cases[] = {
        {"below the one-star target still earns one", 5, 400, "", 1, 1, 1, 6, nullptr},
        {"two stars over a stored best of three", 5, 2500,
         "LevelStar-5 : 3 : System.Int32 ; Coin : 7 : System.Int32", 2, 3, 9, 6, nullptr},
        {"three stars", 7, 3000, "", 3, 3, 3, 8, nullptr},
        {"the last level unlocks nothing", 120, 2500, "", 2, 2, 2, -1, nullptr},
        {"a star count out of range is read as three", 5, 1200, "LevelStar-5 : 9 : System.Int32", 1, 3, 1, 6,
         "LevelStar-5"},
        {"a negative balance is read as none", 5, 1200, "Coin : -40 : System.Int32", 1, 1, 1, 6, "Coin"},
        {"a balance that is not a number is read as none", 5, 1200, "Coin : lots : System.String", 1, 1, 1, 6,
         "Coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        PlayerPrefs::ResetForTests();
        { std::ofstream(Files::PersistentDataPath() + "/PlayerPrefs.txt") << c.stored; }
        GameLink::Run().unlockedLevel = -1;
        GameLink::Run().walkToUnlocked = false;
        InstallLevel(c.level, {"10,20,30"}, 10, {1000, 2000, 3000});
        StartLevel(c.level);
        Frames(2);
        record()->CurrentScore = c.score;
        Debug::Capture log;
        EXPECT_EQ(game()->SettlePuzzleResults(), c.stars);
        if (c.warning) {
            EXPECT_TRUE(log.contains(Debug::Level::Warning, c.warning));
        }
        PlayerPrefs::ResetForTests();  // read back what reached the file
        EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-" + std::to_string(c.level)), c.bestStored);
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-" + std::to_string(c.level)), c.score);
        EXPECT_EQ(GameLink::Run().unlockedLevel, c.unlocked);
        EXPECT_EQ(GameLink::Run().walkToUnlocked, c.unlocked > 0);
        if (c.unlocked > 0) {
            EXPECT_TRUE(PlayerPrefs::GetBool("LevelUnlocked-" + std::to_string(c.unlocked)));
        }
        // The shop's counter shows the new balance, and a coin landing afterwards adds to it
        // instead of writing back the balance from before the win.
        ShopController* shop = ShopController::Instance;
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->HUD_CoinCounter->text, std::to_string(c.coins));
        shop->GiveCoin(1);
        PlayerPrefs::ResetForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), c.coins + 1);
    }
}

TEST_F(EndOfGame, OnlyABetterScoreReplacesTheHighScoreAndStampsIt) {
    for (int stored : {500, 5000}) {
        SCOPED_TRACE(stored);
        World::Get().Reset();
        PlayerPrefs::ResetForTests();
        PlayerPrefs::SetInt("LevelHighScore-6", stored);
        InstallLevel(6, {"10,20,30"});
        StartLevel(6);
        Frames(2);
        record()->CurrentScore = 1200;
        game()->SettlePuzzleResults();
        bool better = 1200 > stored;
        EXPECT_EQ(record()->CurrentHighScore, better ? 1200 : stored);
        EXPECT_EQ(PlayerPrefs::GetInt("LevelHighScore-6"), better ? 1200 : stored);
        EXPECT_EQ(Shown(game()->view.txtWinHighScore),
                  "Highscore: " + std::to_string(better ? 1200 : stored));
        EXPECT_EQ(game()->view.HighScoreStamp->GetComponent<Animation>()->IsPlaying("ShrinkToOne"), better);
    }
}

TEST_F(EndOfGame, EverySixthWinAsksForARatingFirstUntilThePlayerHasRated) {
    struct Case {
        bool rated;
        int streakBefore, streakAfter;
    };
    for (Case c : {Case{false, 0, 1}, Case{false, 5, 0}, Case{true, 5, 5}}) {
        SCOPED_TRACE(std::to_string(c.streakBefore) + (c.rated ? " rated" : ""));
        World::Get().Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetBool("Rated", c.rated);
        GameLink::Run().winsSinceRatePrompt = c.streakBefore;
        StartOneShotLevel(8, 2);
        ShootTheRow();
        if (c.streakBefore == 5 && !c.rated) {
            // The rate prompt comes first; the win menu follows once it is closed.
            auto* flow = dynamic_cast<GameSceneController*>(game()->gameSceneController.get());
            ASSERT_NE(flow, nullptr);
            ASSERT_TRUE(RunUntil([flow] { return flow->RateMenu->activeSelf(); }, 60 * 8));
            Frames(60);
            EXPECT_FALSE(WinMenu()->activeSelf());
            flow->HideRateMenu();
        }
        ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 8));
        EXPECT_EQ(GameLink::Run().winsSinceRatePrompt, c.streakAfter);
        EXPECT_TRUE(WinMenu()->activeSelf());
    }
}

TEST_F(EndOfGame, TheLoseMenuCountsTheScoreUpInAboutThirtyFrames) {
    struct Case {
        int score;
        std::vector<int> counted;  // what the menu shows frame by frame before the exact score
    };
    std::vector<int> thousand;
    for (int shown = 33; shown < 1000 + 33; shown += 33) thousand.push_back(shown);
    ASSERT_EQ(thousand.back(), 1023);
    for (const Case& c : {Case{1000, thousand}, Case{20, {}}}) {
        SCOPED_TRACE(c.score);
        World::Get().Reset();
        InstallLevel(2, {"10,20,30"});
        StartLevel(2);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        record()->CurrentScore = c.score;
        game()->AnnounceDefeated();
        std::vector<std::string> seen;
        for (int i = 0; i < 60 * 4 && !game()->endSettled; ++i) {
            Frame();
            std::string text = Shown(game()->view.txtLoseScore);
            if (LoseMenu()->activeSelf() && (seen.empty() || seen.back() != text)) seen.push_back(text);
        }
        ASSERT_TRUE(game()->endSettled);
        std::vector<std::string> expected{"Score: 0"};
        for (int shown : c.counted) expected.push_back("Score: " + std::to_string(shown));
        expected.push_back("Score: " + std::to_string(c.score));
        EXPECT_EQ(seen, expected);
        EXPECT_FALSE(game()->view.mainGameplayObject->activeSelf());
        for (Bubble* bullet : {game()->_loadedBubble.get(), game()->_waitingBubble.get()}) {
            ASSERT_NE(bullet, nullptr);
            EXPECT_FALSE(bullet->gameObject()->activeInHierarchy()) << "no bullet beside the menu";
        }
    }
}

TEST_F(EndOfGame, AFolderThatCannotBeWrittenLeavesTheGamePlayable) {
    // A data folder below a plain file can never be created or written.
    std::string blocker = Files::PersistentDataPath() + "/blocker";
    { std::ofstream(blocker) << "x"; }
    Files::SetPersistentDataPath(blocker + "/data");
    PlayerPrefs::ResetForTests();
    Debug::Capture log;
    StartOneShotLevel(3);
    ShootTheRow();
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 8));
    EXPECT_TRUE(WinMenu()->activeSelf());
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "PlayerPrefs::Flush() opening file for writing failed"));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelStar-3"), 1) << "the progress stays in memory for a later write";
}

// A run ends in a defeat: what it scored since its last level won counts for the best too, and a
// weaker run leaves a better best alone.
TEST_F(EndOfGame, AnEndlessRunLostKeepsItsScoreAsTheBestWhenItBeatsIt) {
    GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
    for (int score : {17380, 300}) {
        SCOPED_TRACE(score);
        World::Get().Reset();
        PlayerPrefs::SetInt("EndlessHighScore", 10035);
        PlayerPrefs::Flush();
        StartLevel(1);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        record()->CurrentScore = score;
        game()->AnnounceDefeated();
        Frame();
        const int best = std::max(score, 10035);
        EXPECT_EQ(PlayerPrefs::GetInt("EndlessHighScore"), best);
        std::string file = FileText(PlayerPrefs::FileName());
        EXPECT_NE(file.find("EndlessHighScore : " + std::to_string(best) + " : System.Int32"),
                  std::string::npos)
            << "on disk before the lose menu: " << file;
        EXPECT_EQ(record()->CurrentHighScore, best);
    }
}

TEST_F(EndOfGame, AnEndlessLevelWonOpensTheWinMenuWithoutStarsAndGoesOnInPlace) {
    GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    record()->CurrentScore = 10420;
    game()->AnnounceVictory();
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 4));
    EXPECT_TRUE(WinMenu()->activeSelf());
    EXPECT_EQ(Shown(game()->view.txtWinScore), "10420") << "no prefixes in endless mode";
    EXPECT_EQ(Shown(game()->view.txtWinHighScore), "10420");
    EXPECT_EQ(PlayerPrefs::GetInt("EndlessHighScore"), 10420);
    // Nothing else in an endless run writes the file: the best must be on disk at once.
    std::string file = FileText(PlayerPrefs::FileName());
    EXPECT_NE(file.find("EndlessHighScore : 10420 : System.Int32"), std::string::npos) << file;
    Frames(120);
    for (auto& star : game()->view.StarDisplay) EXPECT_FALSE(star->activeSelf());

    ASSERT_NE(game()->_loadedBubble.get(), nullptr);
    EXPECT_FALSE(game()->_loadedBubble->gameObject()->activeInHierarchy()) << "the bullets step aside too";

    game()->gameSceneController->DoAction(0);
    // The flow may show an interstitial first; then the same scene goes on.
    ASSERT_TRUE(RunUntil([] { return !game()->gameEnded; }, 60 * 10));
    EXPECT_TRUE(game()->_loadedBubble->gameObject()->activeInHierarchy())
        << "and come back with the launcher";
    EXPECT_FALSE(WinMenu()->activeSelf());
    EXPECT_FALSE(game()->gameSceneController->PopupBackground->activeSelf());
    EXPECT_TRUE(game()->view.mainGameplayObject->activeSelf());
    EXPECT_FALSE(game()->gameEnded);
    EXPECT_EQ(record()->EndlessTargetScore, 22462);
    EXPECT_EQ(game()->session.level, 2);
    EXPECT_TRUE(RunUntil(ReadyToShoot, 120)) << "play goes on in the same scene";
}

TEST_F(EndOfGame, FireworksGoOnWhileTheGameIsOverAndStopWhenItIsNot) {
    auto fireworks = [] {
        int n = 0;
        for (const auto& object : World::Get().objects())
            n += object && object->name == "Firework" && !object->isDestroying();
        return n;
    };
    // A won puzzle level celebrates behind its win menu.
    StartOneShotLevel(5);
    ShootTheRow();
    ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 8));
    Frames(60);
    EXPECT_GT(fireworks(), 0);

    // On a board still in play (as an endless game going on), the bursts stop with the end.
    World::Get().Reset();
    InstallLevel(6, {"10,20,30"});
    StartLevel(6);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    game()->gameEnded = true;
    game()->StartSequence(game()->SpitFirework(0, 0));
    Frames(30);
    EXPECT_GT(fireworks(), 0);
    game()->gameEnded = false;
    Frames(90);
    EXPECT_EQ(fireworks(), 0) << "no new bursts once the game is no longer over";
}

}  // namespace
