// A level whose text could not be read: the player is told, and no game starts on it.
#include "GameSceneTestSupport.h"
#include "platform/Debug.h"

namespace {

TEST_F(GameScene, AMissingLevelShowsAnErrorAndStartsNothing) {
    Debug::Capture log;
    GlobalData::PreloadedMapData.erase(7);  // as if Level7 had been missing or damaged
    StartLevel(7);
    Frames(120);
    EXPECT_NE(GameObject::Find("LevelError"), nullptr);
    EXPECT_TRUE(log.contains(Debug::Level::Error, "no level data for level 7"));
    ASSERT_NE(game(), nullptr);
    EXPECT_FALSE(game()->gameStarted);
    EXPECT_EQ(game()->_loadedBubble, nullptr);
    GlobalData::ClearLevelData();  // the next test reads the catalog afresh
}

}  // namespace
