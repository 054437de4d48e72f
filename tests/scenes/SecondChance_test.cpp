// The lose menu's second chance: a puzzle level lost for want of shots offers five more shots for
// 20 coins, paid from the shop's balance, once a game; play goes on from the same board.
#include <algorithm>
#include <string>

#include "GameSceneTestSupport.h"
#include "core/EventLog.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"
#include "platform/Button.h"
#include "platform/Text.h"
#include "scenes/GameLink.h"
#include "scenes/SceneKit.h"

namespace {

using Utilities::PlayerPrefs;

class SecondChance : public GameScene {
  protected:
    void TearDown() override {
        SetGameSceneAutoplay(false);
        EventLog::Close();
        GameScene::TearDown();
    }
    // Two colours in turn: a shot landing under the row touches one of each, and nothing pops.
    void StartLevelWithCoins(int coins, int moves) {
        PlayerPrefs::SetInt("Coin", coins);
        EventLog::Open("");
        InstallLevel(4, {"10,20,10,20,10,20,10,20,10"}, moves);
        StartLevel(4);
        ASSERT_TRUE(RunUntil(Loaded));
    }
    // A bullet at rest in the launcher (the last one has none waiting behind it).
    static bool Loaded() {
        GameplayController* g = game();
        return g && g->gameStarted && g->_loadedBubble && !g->_loadedBubble->isMoving && g->shootDelay <= 0;
    }
    // Throws every shot left straight up; the level is lost for want of shots.
    void ShootEverything() {
        while (!game()->gameEnded) {
            ASSERT_TRUE(RunUntil([] { return Loaded() || game()->gameEnded; }, 600));
            if (game()->gameEnded) break;
            Launch(Launcher(), {0, 1.f / 7});
            ASSERT_TRUE(RunUntil([] { return game()->_flyingBubbles.empty(); }, 600));
        }
        ASSERT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Lost);
        ASSERT_TRUE(RunUntil([] { return game()->endSettled; }, 60 * 6));
        Frames(2);
    }
    static GameObject* LoseMenu() { return game()->gameSceneController->LoseMenu.get(); }
    static Button* Offer() {
        Transform* t = LoseMenu()->transform().Find("ButtonSecondChance");
        return t ? t->gameObject()->GetComponent<Button>() : nullptr;
    }
    static int LiveBubbles() {
        auto* list = board()->getBubbleList();
        return int(std::count_if(list->begin(), list->end(), [](const Ref<Bubble>& b) { return bool(b); }));
    }
    static std::string LineWith(const std::string& what) {
        for (const std::string& line : EventLog::Lines())
            if (line.find(what) != std::string::npos) return line;
        return "";
    }
};

TEST_F(SecondChance, FiveMoreShotsForTwentyCoinsPlayOnFromTheSameBoardOnceAGame) {
    StartLevelWithCoins(25, 2);
    ShootEverything();
    ASSERT_TRUE(LoseMenu()->activeSelf());
    Button* offer = Offer();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->gameObject()->activeInHierarchy());
    EXPECT_TRUE(offer->interactable);
    EXPECT_EQ(SceneKit::ButtonLabel(offer)->text, "+5 shots for 20 coins");
    const int bubbles = LiveBubbles();
    const int score = record()->CurrentScore;

    ASSERT_TRUE(offer->Click());
    ASSERT_TRUE(RunUntil([] { return !game()->gameEnded; }, 60));
    EXPECT_EQ(ShopController::Instance->CurrentCoin, 5);
    PlayerPrefs::ResetForTests();  // paid in the player's file at once
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 5);
    EXPECT_NE(LineWith("continue +5 shots for 20, 5 left"), "");
    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::None);
    ASSERT_TRUE(RunUntil(ReadyToShoot, 120)) << "bullets come back and play goes on";
    EXPECT_EQ(LiveBubbles(), bubbles) << "the same board";
    EXPECT_EQ(record()->CurrentScore, score);
    EXPECT_EQ(record()->RemainBubbleShoot + 2, 5) << "five shots: two in the launcher, three to come";
    ASSERT_TRUE(RunUntil([] { return !LoseMenu()->activeSelf(); }, 60)) << "the menu goes";

    // Lost again: no second offer in this game, though the coins would not cover it anyway.
    PlayerPrefs::SetInt("Coin", 100);
    ShopController::Instance->ReloadBalance();
    ShootEverything();
    EXPECT_FALSE(Offer()->gameObject()->activeInHierarchy()) << "once a game";
    EXPECT_FALSE(game()->TakeSecondChance());
    EXPECT_EQ(ShopController::Instance->CurrentCoin, 100);
}

TEST_F(SecondChance, ShortOfCoinsTheOfferIsGreyedWithItsPriceAndTakesNothing) {
    StartLevelWithCoins(19, 1);
    ShootEverything();
    Button* offer = Offer();
    ASSERT_TRUE(offer && offer->gameObject()->activeInHierarchy()) << "shown, so the player knows it exists";
    EXPECT_FALSE(offer->interactable) << "greyed";
    EXPECT_EQ(SceneKit::ButtonLabel(offer)->text, "+5 shots for 20 coins") << "the price on it";
    EXPECT_FALSE(offer->Click());
    game()->gameSceneController->DoAction(IGameSceneController::SECOND_CHANCE_ACTION);  // by any other way
    Frames(30);
    EXPECT_TRUE(game()->gameEnded);
    EXPECT_EQ(ShopController::Instance->CurrentCoin, 19);
    EXPECT_EQ(LineWith("continue"), "");
}

// The bot's results stay comparable: it never buys its way on.
TEST_F(SecondChance, TheBotNeverTakesIt) {
    SetGameSceneAutoplay(true);
    StartLevelWithCoins(100, 2);
    AutoPlayer* bot = game()->GetComponent<AutoPlayer>();
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(RunUntil([bot] { return bot->finished(); }, 60 * 60));
    Frames(60 * 5);
    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::Lost);
    EXPECT_TRUE(game()->SecondChanceOffered()) << "offered, and left alone";
    EXPECT_EQ(ShopController::Instance->CurrentCoin, 100);
    EXPECT_EQ(LineWith("continue"), "");
}

TEST_F(SecondChance, AnEndlessGameOverOffersNone) {
    if (!GameSceneHasEndlessBoard()) GTEST_SKIP() << "no endless board in this build";
    PlayerPrefs::SetInt("Coin", 100);
    GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;
    StartLevel(1);
    ASSERT_TRUE(RunUntil([] { return game() && game()->gameStarted; }, 300));
    EXPECT_EQ(Offer(), nullptr);
    game()->AnnounceDefeated();
    EXPECT_FALSE(game()->SecondChanceOffered());
}

}  // namespace
