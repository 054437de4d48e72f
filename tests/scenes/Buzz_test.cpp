// The short buzz of a pop combo and of a win goes with the sounds: the sound switch silences it.
#include <vector>

#include "GameSceneTestSupport.h"
#include "core/GameplaySound.h"
#include "data/ProgressStore.h"
#include "platform/Device.h"

namespace {

std::vector<int> buzzes;

class Buzz : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        buzzes.clear();
        Device::SetVibrateHandler([](int ms) { buzzes.push_back(ms); });
    }
    void TearDown() override {
        Device::SetVibrateHandler(nullptr);
        ProgressStore::SetSoundOn(true);
        GameScene::TearDown();
    }
};

TEST_F(Buzz, ACombosSecondPopOnwardsAndAWinBuzzUnlessTheSoundIsOff) {
    InstallLevel(3, {"10,10,10,10,10,10,10,10,10"}, 10, {100, 200, 250});
    StartLevel(3);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    game()->SetComboCount(1);
    EXPECT_TRUE(buzzes.empty()) << "a first pop is no combo";
    game()->SetComboCount(2);
    game()->SetComboCount(3);
    EXPECT_EQ(buzzes, (std::vector<int>{GameplaySound::kComboBuzzMs, GameplaySound::kComboBuzzMs}));
    ProgressStore::SetSoundOn(false);
    game()->SetComboCount(4);
    EXPECT_EQ(buzzes.size(), 2u) << "the sound switch is off";
    ProgressStore::SetSoundOn(true);
    game()->SetComboCount(0);
    buzzes.clear();

    // The whole row pops with one shot: the level is won.
    Bubble* shot = Launch(Launcher(), {0, 1.f / 7});
    shot->SetBubbleColor(1, 0, false);
    ASSERT_TRUE(RunUntil([] { return game()->gameEnded; }, 60 * 12));
    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Won);
    ASSERT_FALSE(buzzes.empty());
    EXPECT_EQ(buzzes.back(), GameplaySound::kWinBuzzMs);
}

}  // namespace
