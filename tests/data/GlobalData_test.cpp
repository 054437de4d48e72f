/*
 * Checks the level catalogue in GlobalData and the running game record in GameManager. The
 * catalogue is shared static state: LoadLevelData reads the numbered files below the resource root
 * into it, FindLevel looks records up, and LoadErrorText tells what failed. CatalogFolder
 * therefore points the root at a folder of its own and clears the catalogue before and after each
 * test. The GameManager tests watch another shared value, the currentInstance pointer, which
 * follows the construction and destruction of records.
 */
#include "data/GlobalData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "data/GameManager.h"
#include "data/MapData.h"
#include "platform/Debug.h"
#include "platform/Resources.h"

namespace {

// A temporary assets folder holding 120 small level texts, level n with n shots.
class CatalogFolder : public ::testing::Test {
  protected:
    // The process number in the folder name keeps test programs running at the same time apart.
    // The root is remembered before it is replaced, and the catalogue is cleared last so that
    // records loaded by an earlier test do not count as already loaded here.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("bp_catalog_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "levels");
        for (int n = 1; n <= GlobalData::LEVEL_COUNT; ++n) WriteLevel(n, std::to_string(n));
        previousRoot_ = Resources::Root();
        Resources::SetRoot(folder_.string());
        GlobalData::ClearLevelData();
    }
    // Undoes SetUp: without it, later tests in this process would find these small levels in the
    // catalogue and a root whose folder is gone.
    void TearDown() override {
        GlobalData::ClearLevelData();
        Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(folder_);
    }
    // Writes a level with one row of two bubbles, as 170 is an empty cell. The moves are passed as
    // text so that a test can also write something that is not a number. The stream is a
    // temporary, closed at the end of the statement, so the file is complete when the method
    // returns; an existing file is replaced.
    void WriteLevel(int n, const std::string& moves) {
        std::ofstream(folder_ / "levels" / ("Level" + std::to_string(n)))
            << "<Game><Row>1</Row><Row0>10,170,210</Row0><Star1>1</Star1><Star2>2</Star2>"
               "<Star3>3</Star3><Move>"
            << moves << "</Move></Game>";
    }

    std::filesystem::path folder_;
    std::string previousRoot_;
};

TEST_F(CatalogFolder, LoadsEveryLevelOnceUnderItsNumber) {
    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::DataLoaded);
    ASSERT_EQ(GlobalData::PreloadedMapData.size(), 120u);
    EXPECT_EQ(GlobalData::PreloadedMapData.begin()->first, 1);
    EXPECT_EQ(GlobalData::PreloadedMapData.rbegin()->first, 120);
    // Level n was written with n moves, so the count proves that the record sits under its own
    // number.
    EXPECT_EQ(GlobalData::FindLevel(57)->Moves, 57);
    EXPECT_TRUE(GlobalData::LoadErrorText().empty());

    // A second call reads nothing: the changed text on disk is not seen.
    MapData* before = GlobalData::FindLevel(5);
    WriteLevel(5, "99");
    GlobalData::LoadLevelData();
    // The same address shows that the record was not rebuilt, so pointers handed out earlier stay
    // usable after a repeated load.
    EXPECT_EQ(GlobalData::FindLevel(5), before);
    EXPECT_EQ(GlobalData::FindLevel(5)->Moves, 5);
}

TEST_F(CatalogFolder, LevelsOutsideTheCatalogAreNotFound) {
    GlobalData::LoadLevelData();
    for (int n : {0, -1, 121, 1000}) EXPECT_EQ(GlobalData::FindLevel(n), nullptr) << n;
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 120u);  // the lookups added nothing
}

TEST_F(CatalogFolder, BrokenLevelsLeaveTheCatalogUnloadedAndAreNamed) {
    // Two different failures: a file that is not there and one whose move count is no number. The
    // other 118 levels must load all the same.
    std::filesystem::remove(folder_ / "levels" / "Level17");
    WriteLevel(64, "lots");
    Debug::Capture capture;
    GlobalData::LoadLevelData();
    EXPECT_FALSE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 118u);
    EXPECT_EQ(GlobalData::FindLevel(17), nullptr);
    EXPECT_EQ(GlobalData::FindLevel(64), nullptr);
    EXPECT_NE(GlobalData::FindLevel(18), nullptr);
    const std::string& error = GlobalData::LoadErrorText();
    EXPECT_NE(error.find("levels/Level17"), std::string::npos) << error;
    EXPECT_NE(error.find("levels/Level64"), std::string::npos) << error;
    EXPECT_NE(error.find("<Move>"), std::string::npos) << error;
    EXPECT_TRUE(capture.contains(Debug::Level::Error, "levels/Level17"));
    // Besides an error for the level itself, the log gets a summary with the number of failures.
    EXPECT_TRUE(capture.contains(Debug::Level::Error, "2 of 120"));

    // Once mended, the next call fills in the missing levels and keeps the records it had.
    MapData* kept = GlobalData::FindLevel(18);
    WriteLevel(17, "17");
    WriteLevel(64, "64");
    // DataLoaded was still false, so this call reads again instead of returning at once as it does
    // for a full catalogue.
    GlobalData::LoadLevelData();
    EXPECT_TRUE(GlobalData::DataLoaded);
    EXPECT_EQ(GlobalData::PreloadedMapData.size(), 120u);
    EXPECT_EQ(GlobalData::FindLevel(18), kept);
    EXPECT_EQ(GlobalData::FindLevel(64)->Moves, 64);
    EXPECT_TRUE(GlobalData::LoadErrorText().empty());
}

TEST(GameManager, NewRecordHasItsStartValuesAndBecomesCurrent) {
    GameManager first;
    EXPECT_EQ(GameManager::currentInstance, &first);
    EXPECT_EQ(first.RequiredResource, 1);
    EXPECT_EQ(first.RemainBubbleShoot, 69);
    EXPECT_EQ(first.StarTargets, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(first.CurrentScore + first.CurrentHighScore + first.EndlessLastScore +
                  first.EndlessTargetScore + first.ComboCount + first.CurrentResource,
              0);
    EXPECT_FALSE(first.isComplete);

    first.CurrentScore = 480;
    {
        GameManager second;
        EXPECT_EQ(GameManager::currentInstance, &second);
        // A second record takes over currentInstance but shares no scores with the first.
        EXPECT_EQ(first.CurrentScore, 480);
    }
    EXPECT_EQ(GameManager::currentInstance, nullptr);  // a gone record is not left reachable
}

TEST(GameManager, ResetStatusRestoresTheStartValuesAndKeepsCurrent) {
    GameManager first;
    GameManager second;
    // Each field checked below first gets a value other than its start value, so a field that
    // ResetStatus passed over would show up.
    first.CurrentScore = 5;
    first.CurrentHighScore = 6;
    first.EndlessLastScore = 7;
    first.EndlessTargetScore = 8;
    first.ComboCount = 9;
    first.CurrentResource = 2;
    first.RequiredResource = -1;
    first.RemainBubbleShoot = 3;
    first.StarTargets = {1, 2, 3};
    first.isComplete = true;
    first.ResetStatus();
    EXPECT_EQ(first.CurrentScore, 0);
    EXPECT_EQ(first.CurrentHighScore, 0);
    EXPECT_EQ(first.EndlessLastScore, 0);
    EXPECT_EQ(first.EndlessTargetScore, 0);
    EXPECT_EQ(first.ComboCount, 0);
    EXPECT_EQ(first.CurrentResource, 0);
    EXPECT_EQ(first.RequiredResource, 1);
    EXPECT_EQ(first.RemainBubbleShoot, 69);
    EXPECT_EQ(first.StarTargets, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_FALSE(first.isComplete);
    // The reset ran on the first record while the second was current. Only constructing a record
    // makes it current, not resetting it.
    EXPECT_EQ(GameManager::currentInstance, &second);
}

}  // namespace
