// A level whose text could not be read: the player is told why, no game starts on it, and a
// tap or a key leads back to the map.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameSceneTestSupport.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "scenes/GameLaunch.h"
#include "scenes/LevelSelectBuilder.h"
#include "scenes/LevelSelectController.h"
#include "scenes/MenuScenes.h"
#include "scenes/SceneNames.h"

namespace {

// The shipped levels in a temporary assets folder, with Level7 replaced by a broken text.
class BrokenLevel : public GameScene {
  protected:
    // The root is switched before LoadLevelData runs, because the catalog is filled from the
    // current root; loaded earlier, it would hold the shipped Level7 instead of the broken one.
    void SetUp() override {
        GameScene::SetUp();
        // The process id keeps test processes that run side by side from sharing, and in TearDown
        // deleting, one another's folder.
        folder_ = std::filesystem::path(::testing::TempDir()) / ("bp-broken-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "levels");
        for (int n = 1; n <= GlobalData::LEVEL_COUNT; ++n) {
            std::string name = "Level" + std::to_string(n);
            // copy_file is called without an overwrite option, so it throws if the target exists
            // already; TearDown removes the folder for the next SetUp of this process.
            std::filesystem::copy_file(std::filesystem::path(BP_SOURCE_ASSETS) / "levels" / name,
                                       folder_ / "levels" / name);
        }
        // Written after the copying, since opening the stream truncates the copied Level7. The
        // unnamed stream closes at the end of the statement, so the text is in the file before the
        // catalog is loaded.
        std::ofstream(folder_ / "levels" / "Level7")
            << "<Game><Row>-1</Row><Star1>1</Star1><Star2>2</Star2><Star3>3</Star3><Move>5</Move></Game>";
        previousRoot_ = Resources::Root();
        Resources::SetRoot(folder_.string());
        GlobalData::ClearLevelData();
        GlobalData::LoadLevelData();
        SceneManager::RegisterScene(GameSceneName(), BuildGameScene);
        SceneManager::RegisterScene(SceneNames::TransitionScene, BuildTransitionScene);
        SceneManager::RegisterScene(SceneNames::LevelSelect, BuildLevelSelectScene);
    }
    // The folder is deleted last, after the root has been pointed back, so that Resources is never
    // left with a root that is gone.
    void TearDown() override {
        GameScene::TearDown();
        GlobalData::ClearLevelData();  // the next test reads the shipped catalog afresh
        Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(folder_);
    }

    // Joins the texts of the panel's direct children, each ended by a line break. Children without
    // a TextMesh are skipped, deeper ones are not searched, and a missing panel gives an empty
    // string.
    static std::string PanelText() {
        std::string text;
        if (GameObject* panel = GameObject::Find("LevelError"))
            for (int i = 0; i < panel->transform().childCount(); ++i)
                if (auto* line = panel->transform().GetChild(i)->gameObject()->GetComponent<TextMesh>())
                    text += line->text + "\n";
        return text;
    }

    std::filesystem::path folder_;
    std::string previousRoot_;
};

TEST_F(BrokenLevel, ThePlayerSeesTheReasonAndNoGameStarts) {
    // Capturing starts before the level does, so that the message logged during the start is not
    // missed.
    Debug::Capture log;
    StartLevel(7);
    Frames(120);
    ASSERT_NE(GameObject::Find("LevelError"), nullptr);
    std::string text = PanelText();
    EXPECT_NE(text.find("Level 7 could not be loaded."), std::string::npos) << text;
    EXPECT_NE(text.find("<Row> is negative (-1)"), std::string::npos) << text;
    EXPECT_NE(text.find("Tap to go back to the map"), std::string::npos) << text;
    // The scene's dark opening cover lies over the panel until it is lifted.
    GameObject* cover = GameObject::Find("FadeObject");
    EXPECT_TRUE(!cover || !cover->activeInHierarchy()) << "the panel is hidden under the opening cover";
    EXPECT_TRUE(log.contains(Debug::Level::Error, "no level data for level 7"));
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->levelError, "<Row> is negative (-1)");
    EXPECT_FALSE(game()->gameStarted);
    EXPECT_EQ(game()->_loadedBubble, nullptr);
}

TEST_F(BrokenLevel, ATapEnterOrTheBackKeyLeadsBackToTheMap) {
    Vector2 centre{float(Screen::width) / 2, float(Screen::height) / 2};
    // Each way is a press and a release, kept as separate events so that each goes through its own
    // TouchAt, as a player's would.
    const std::vector<std::pair<const char*, std::vector<std::function<void()>>>> ways = {
        {"tap", {[centre] { Input::MouseDown(0, centre); }, [centre] { Input::MouseUp(0, centre); }}},
        {"enter", {[] { Input::KeyDown(KeyCode::Return); }, [] { Input::KeyUp(KeyCode::Return); }}},
        {"back key", {[] { Input::KeyDown(KeyCode::Escape); }, [] { Input::KeyUp(KeyCode::Escape); }}},
    };
    for (const auto& [name, events] : ways) {
        // Drops the map that the previous way ended on, so the next way starts from its own broken
        // level.
        World::Get().Reset();
        StartLevel(7);
        Frames(60);
        ASSERT_NE(GameObject::Find("LevelError"), nullptr) << name;
        for (const auto& event : events) TouchAt(event);
        EXPECT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() == SceneNames::LevelSelect; }, 300))
            << name << " ends in " << SceneManager::ActiveSceneName();
        EXPECT_EQ(GameObject::Find("LevelError"), nullptr) << name;
    }
}

TEST_F(BrokenLevel, TheMapsPlayDialogSaysTheLevelCannotBeLoadedInsteadOfCountingNoBubbles) {
    SceneManager::LoadSceneImmediately(SceneNames::LevelSelect);
    auto map = [] {
        GameObject* o = GameObject::Find("LevelSelectController");
        return o ? o->GetComponent<LevelSelectController>() : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return map() && map()->FinishedPositioning; }, 240));
    for (int level : {7, 6}) {
        SCOPED_TRACE(level);
        map()->ShowPlayDialog(level);
        // The second condition matters on the second pass: level 7's dialog may still be up then,
        // and only a cleared needShowPlayDialog tells that level 6's request has been taken.
        ASSERT_TRUE(RunUntil([&] { return map()->playDialogShown() && !map()->needShowPlayDialog; }, 120));
        const std::string& objective = map()->ObjectiveText->text;
        EXPECT_EQ(objective.find("could not") != std::string::npos, level == 7) << objective;
        EXPECT_EQ(objective.find("bubbles") != std::string::npos, level != 7) << objective;
    }
}

TEST_F(BrokenLevel, ARunAskedForItReportsTheErrorAndFails) {
    for (bool autoplay : {false, true}) {
        LaunchOptions options;
        options.level = 7;
        options.autoplay = autoplay;
        options.reportPath = (folder_ / "report.json").string();
        RegisterGameScenes(options);
        SceneManager::LoadSceneImmediately(StartSceneName(options));
        int frames = 0;
        // Ends when AfterFrame returns false or after 600 frames, ten seconds of play; frames then
        // holds the number of whole rounds before the stop.
        for (; frames < 600; ++frames) {
            World::Get().Frame(1.0f / 60);
            if (!AfterFrame(options)) break;
        }
        // The world is emptied before FinishRun, so the state and reason in the report must have
        // been kept outside the scene's objects.
        World::Get().Reset();
        testing::internal::CaptureStderr();
        EXPECT_EQ(FinishRun(options), 5);
        std::string stderrText = testing::internal::GetCapturedStderr();
        EXPECT_NE(stderrText.find("level 7 cannot be played: <Row> is negative (-1)"), std::string::npos)
            << stderrText;
        std::ifstream in(options.reportPath);
        auto report = nlohmann::json::parse(in);
        EXPECT_EQ(report["state"], "error");
        EXPECT_EQ(report["reason"], "<Row> is negative (-1)");
        // The bot has nothing to play, so its run stops at once instead of using up its frames.
        if (autoplay) {
            EXPECT_LT(frames, 10);
        }
    }
}

TEST_F(GameScene, ALevelMissingFromTheCatalogIsAnErrorToo) {
    GlobalData::PreloadedMapData.erase(7);
    StartLevel(7);
    Frames(60);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->levelError, "level 7 is not in the level catalog");
    EXPECT_NE(GameObject::Find("LevelError"), nullptr);
    // The catalog outlives the test, so it is emptied rather than passed on without level 7.
    GlobalData::ClearLevelData();
}

}  // namespace
