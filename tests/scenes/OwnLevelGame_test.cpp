// A level of the player's own played in the game scene: its stars and best score go to keys of
// its own, it unlocks and pays nothing, and the game leads back to where it was started.
#include "GameSceneTestSupport.h"
#include "data/OwnLevelPlay.h"
#include "data/OwnLevels.h"
#include "data/PlayerPrefs.h"
#include "data/ProgressStore.h"
#include "gameplay/AutoPlayer.h"
#include "platform/Text.h"
#include "scenes/GameLink.h"
#include "scenes/LeaveButton.h"
#include "scenes/SceneNames.h"

namespace {

class OwnLevelGame : public GameScene {
  protected:
    void TearDown() override {
        SetGameSceneAutoplay(false);
        GameScene::TearDown();
    }
    // The bot plays a two-bubble level of the shelf (or, without a name, a test play of it).
    void PlayToTheEnd(const std::string& name, const std::string& returnScene) {
        EditableLevel level;
        level.Place(0, 4, 10);
        level.Place(0, 5, 10);
        level.SetTargets({50, 100, 150});
        std::string why;
        ASSERT_TRUE(OwnLevels::Save("two-reds", level, why)) << why;
        MapData record;
        ASSERT_TRUE(record.LoadFromText(level.ToText(), "two-reds"));
        GameLink::NextGame() = OwnLevelPlay::Start(record, {name, "Two reds", returnScene});
        SetGameSceneAutoplay(true);
        BuildGameScene();
        AutoPlayer* bot = game()->GetComponent<AutoPlayer>();
        ASSERT_NE(bot, nullptr);
        ASSERT_TRUE(RunUntil([bot] { return bot->finished() && game()->endSettled; }, 4000));
        ASSERT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
    }
};

TEST_F(OwnLevelGame, KeepsItsStarsAndBestUnderItsOwnKeysAndUnlocksAndPaysNothing) {
    PlayToTheEnd("two-reds", SceneNames::MyLevels);
    EXPECT_EQ(ProgressStore::OwnLevelStars("two-reds", ProgressStore::Read::Peek), game()->state.earnedStars);
    EXPECT_GE(game()->state.earnedStars, 1);
    EXPECT_EQ(ProgressStore::OwnLevelHighScore("two-reds", ProgressStore::Read::Peek),
              record()->CurrentScore);
    EXPECT_GT(record()->CurrentScore, 0);
    using Utilities::PlayerPrefs;
    const int n = OwnLevelPlay::LEVEL_NUMBER;
    for (const std::string& key : {ProgressStore::LevelStarKey(n), ProgressStore::LevelHighScoreKey(n),
                                   ProgressStore::LevelUnlockedKey(n + 1)})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(ProgressStore::Coins(ProgressStore::Read::Peek), 0) << "an own level pays no coins";
    for (const auto& label : game()->view.txtLevelLabels)
        if (label) {
            EXPECT_EQ(label->text.get(), "Two reds");
        }
    EXPECT_EQ(LeaveButton::For(game()->session).scene, SceneNames::MyLevels);
}

TEST_F(OwnLevelGame, ATestPlayStoresNothingAndGoesBackToTheEditor) {
    PlayToTheEnd("", SceneNames::LevelEditor);
    EXPECT_EQ(ProgressStore::OwnLevelStars("two-reds", ProgressStore::Read::Peek), 0);
    EXPECT_FALSE(Utilities::PlayerPrefs::HasKey(ProgressStore::OwnLevelStarKey("")));
    EXPECT_EQ(LeaveButton::For(game()->session).scene, SceneNames::LevelEditor);
    // A shipped level afterwards is itself again.
    EXPECT_EQ(OwnLevelPlay::Of(GameSession::Puzzle(3)), nullptr);
    EXPECT_EQ(OwnLevelPlay::Of(GameSession::Puzzle(OwnLevelPlay::LEVEL_NUMBER)), nullptr)
        << "no record of its own";
    EXPECT_EQ(LeaveButton::For(GameSession::Puzzle(3)).scene, SceneNames::LevelSelect);
}

}  // namespace
