// The coin shop and the power meter in the game scene: buttons that follow the balance,
// purchases, the sliding panel, flying coins and the meter's panel.
#include <algorithm>
#include <fstream>

#include "GameSceneTestSupport.h"
#include "core/GameplaySound.h"
#include "gameplay/CoinCloneController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/PowerUpController.h"
#include "gameplay/ShopController.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scenes/GameSceneController.h"

namespace {

using Utilities::PlayerPrefs;

// Adds the shop and the power meter to the game scene fixture. The accessors look their objects up
// on each call and keep nothing, because several tests reset the world and start the level again,
// which replaces those objects.
class Shop : public GameScene {
  protected:
    void TearDown() override {
        // A test's sound player writes to a vector local to that test, so it must be removed here
        // even if the test stops early at a failed ASSERT.
        GameplaySound::SetPlayer(nullptr);
        GameScene::TearDown();
    }
    // A stored file with this "Coin" entry, then a level in play with the shop open to use.
    void StartWithCoins(const std::string& coinEntry) {
        // The cached preferences are dropped first, then the file is written, and only then does
        // the level start, so that the shop reads its balance from this file. The braces around
        // the write close the stream, which puts the text on disk before anything reads it.
        PlayerPrefs::ResetForTests();
        { std::ofstream(Files::PersistentDataPath() + "/PlayerPrefs.txt") << coinEntry; }
        InstallLevel(2, {"10,20,30,40,50,60,10,20,30"}, 10);
        StartLevel(2);
        ASSERT_TRUE(RunUntil(ReadyToShoot));
        Frames(70);  // the shop opens a second after play begins
    }
    static ShopController* shop() { return ShopController::Instance; }
    // Gives null when the scene has no meter, so a caller can check it before use.
    static PowerUpController* meter() {
        GameObject* object = GameObject::Find("PowerMeter");
        return object ? object->GetComponent<PowerUpController>() : nullptr;
    }
    // The order is wild, bomb, longer aim, five more shots, the same as in the expected lists of
    // the balance test.
    static std::vector<bool> Buttons() {
        return {shop()->BTN_Wild->interactable, shop()->BTN_Bomb->interactable,
                shop()->BTN_ExtendArrowm->interactable, shop()->BTN_MoreTurn->interactable};
    }
    // An x of 0 is the panel's open place, and larger values lie further to the right, towards
    // where it slides from.
    static Vector2 Panel() { return shop()->ShopPanel->GetComponent<RectTransform>()->anchoredPosition; }
    static Vector2 CentreOf(GameObject* object) {
        Rect r = object->GetComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Click(GameObject* object) {
        // The point is taken once, before the press, and copied into both calls, so a button that
        // moves or shrinks under the press is still released where it was pressed. Press and
        // release are sent separately, so the game sees one and then the other.
        Vector2 at = CentreOf(object);
        TouchAt([at] { Input::MouseDown(0, at); });
        TouchAt([at] { Input::MouseUp(0, at); });
    }
    // Opens the shop through its button and lets the panel slide in.
    void OpenShop() {
        Click(shop()->ShopButton->gameObject());
        Frames(25);
        // A failed ASSERT in a helper returns from the helper only, and the calling test goes on;
        // the later checks then fail as well.
        ASSERT_TRUE(shop()->ShopPanel->activeSelf());
    }
};

TEST_F(Shop, PurchaseButtonsFollowTheBalance) {
    struct Case {
        int coins;
        std::vector<bool> enabled;  // wild 10, bomb 15, longer aim 20, five more shots 20
    };
    // The balances sit on the prices: 9 is one short of the cheapest, and 10, 15 and 20 each equal
    // a price exactly, so a balance equal to the price must be enough.
    for (const Case& c : {Case{9, {false, false, false, false}}, Case{10, {true, false, false, false}},
                          Case{15, {true, true, false, false}}, Case{20, {true, true, true, true}}}) {
        SCOPED_TRACE(c.coins);
        World::Get().Reset();
        StartWithCoins("Coin : " + std::to_string(c.coins) + " : System.Int32");
        EXPECT_EQ(shop()->CurrentCoin, c.coins);
        EXPECT_EQ(shop()->HUD_CoinCounter->text, std::to_string(c.coins));
        EXPECT_EQ(Buttons(), c.enabled);
    }
}

TEST_F(Shop, BuyingTheBombSpendsTheBalanceStoresItAndSlidesThePanelOut) {
    StartWithCoins("Coin : 15 : System.Int32");
    EXPECT_FALSE(shop()->ShopPanel->activeSelf());
    OpenShop();
    EXPECT_EQ(Panel().x, 0.f) << "slid in to its place";
    // The bomb costs 15, so the balance goes 15 - 15 = 0 and every button must switch off at once.
    Click(shop()->BTN_Bomb->gameObject());
    EXPECT_EQ(game()->_loadedBubble->ID, 26) << "the power-up takes effect";
    EXPECT_EQ(shop()->CurrentCoin, 0);
    EXPECT_EQ(Buttons(), std::vector<bool>(4, false));
    EXPECT_EQ(shop()->HUD_CoinCounter->text, "0");
    // Dropping the cached values makes the next read come from the file, so a 0 there proves that
    // the purchase was stored and not only held in memory.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0) << "written and flushed";
    // Six frames catch the panel part of the way out, and 26 in all are past the end. Hidden, it
    // goes back to x = 0, so the position alone does not tell whether the shop is open.
    Frames(6);
    EXPECT_GT(Panel().x, 0.f) << "sliding out";
    Frames(20);
    EXPECT_FALSE(shop()->ShopPanel->activeSelf());
    EXPECT_EQ(Panel().x, 0.f) << "put back in place for the next time";
    EXPECT_TRUE(shop()->ShopButton->interactable);
}

// The shop does not pause, so the last shot can end the game under the open panel; what it sold
// then could never be used, so it goes and charges nothing.
TEST_F(Shop, AGameThatEndsUnderTheOpenShopTakesItAwayAndSellsNothing) {
    PlayerPrefs::ResetForTests();
    { std::ofstream(Files::PersistentDataPath() + "/PlayerPrefs.txt") << "Coin : 20 : System.Int32"; }
    InstallLevel(2, {"10,10,10,10,10,10,10,10,10"}, 10);  // one shot up clears it
    StartLevel(2);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(70);
    Tap(Launcher() + Vector3{0, 3, 0});
    ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
    OpenShop();
    ASSERT_TRUE(RunUntil([] { return game()->gameEnded; }, 240));
    Frames(40);
    EXPECT_FALSE(shop()->ShopPanel->activeSelf()) << "the game's end took the panel away";
    World::Get().Reset();
    StartLevel(2);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(70);
    Tap(Launcher() + Vector3{0, 3, 0});
    OpenShop();
    ASSERT_TRUE(RunUntil([] { return game()->gameEnded; }, 240));
    Frame();
    ASSERT_TRUE(shop()->ShopPanel->activeSelf()) << "still sliding out";
    // Both wins have paid their star coins already: they are stored the moment a game is won.
    const int balance = shop()->CurrentCoin;
    EXPECT_EQ(balance, 22) << "20 and a star for each win";
    shop()->ChoosePower(3);  // a press on it as it goes
    EXPECT_EQ(shop()->CurrentCoin, balance) << "nothing charged";
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), balance);
    EXPECT_TRUE(RunUntil([] { return !shop()->ShopPanel->activeSelf(); }, 60)) << "the panel goes";
}

TEST_F(Shop, ThePanelSlidesInFromFiveUnitsToTheRightAndTheOpenButtonToggles) {
    StartWithCoins("Coin : 20 : System.Int32");
    Click(shop()->ShopButton->gameObject());
    // Waits frame by frame and stops as soon as the panel shows, so that its starting position can
    // be read before the slide has taken it far.
    ASSERT_TRUE(RunUntil([] { return shop()->ShopPanel->activeSelf(); }, 3));
    // The view is 8 units high, so one unit is 1920 / 8 = 240 canvas units and five are 1200.
    const float unitsAcross = 5 * 1920.f / 8;  // five world units on the 1920-high canvas
    EXPECT_NEAR(Panel().x, unitsAcross, 1) << "starts out of sight";
    // After nine frames an even slide would be at about 600; easing out puts the panel closer to
    // its place than that.
    Frames(9);
    EXPECT_GT(Panel().x, 0.f);
    EXPECT_LT(Panel().x, unitsAcross * 0.5f) << "eases out: more than half-way at half the time";
    Frames(15);
    EXPECT_EQ(Panel().x, 0.f);
    // A second press while it is shown slides it away.
    Click(shop()->ShopButton->gameObject());
    Frames(25);
    EXPECT_FALSE(shop()->ShopPanel->activeSelf());
    // And its close button does the same.
    OpenShop();
    Click(shop()->CloseShopButton->gameObject());
    Frames(25);
    EXPECT_FALSE(shop()->ShopPanel->activeSelf());
}

TEST_F(Shop, WhilePausedOrOverTheOpenButtonOnlyClicks) {
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "ended" : "paused");
        World::Get().Reset();
        StartWithCoins("Coin : 20 : System.Int32");
        std::vector<int> sounds;
        // The player records the sound ids in a vector that lives for one pass of the loop, so it
        // is taken off again before the pass ends.
        GameplaySound::SetPlayer([&sounds](int id) { sounds.push_back(id); });
        (ended ? game()->gameEnded : game()->gamePaused) = true;
        // The button's action is called directly, so the refusal tested is the one in the action
        // itself and does not depend on the button being disabled. The 25 frames that follow are
        // enough for a full slide, so a panel that had started to open would be seen.
        shop()->ShowShopButtonAction();
        Frames(25);
        EXPECT_EQ(sounds, std::vector<int>{GameplaySound::sfxClick});
        EXPECT_FALSE(shop()->ShopPanel->activeSelf());
        GameplaySound::SetPlayer(nullptr);
    }
}

TEST_F(Shop, APowerNotSoldChargesNothingButStillStoresAndClosesThePanel) {
    StartWithCoins("Coin : 12 : System.Int32");
    OpenShop();
    // The file is deleted first, so finding it again afterwards proves that the choice caused a
    // write even though the balance stayed at 12.
    std::filesystem::remove(PlayerPrefs::FileName());
    shop()->ChoosePower(7);
    EXPECT_EQ(shop()->CurrentCoin, 12);
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FileName()))
        << "flushed even though nothing was charged";
    Frames(25);
    EXPECT_FALSE(shop()->ShopPanel->activeSelf());
}

TEST_F(Shop, APurchaseNeverTakesTheBalanceBelowZero) {
    StartWithCoins("Coin : 12 : System.Int32");
    OpenShop();
    const int shots = record()->RemainBubbleShoot;
    // Capturing starts only now, so that a warning from the setup cannot pass for the one the
    // refused purchase must give.
    Debug::Capture log;
    shop()->ChoosePower(3);  // as a button left enabled a frame too long would
    EXPECT_TRUE(log.contains(Debug::Level::Warning, "nothing bought"));
    EXPECT_EQ(shop()->CurrentCoin, 12);
    EXPECT_EQ(record()->RemainBubbleShoot, shots);
}

TEST_F(Shop, ADamagedBalanceShowsAsNoneAndIsWrittenOverAtTheNextChange) {
    // Three ways for the entry to be unusable: a negative number, a number that is not whole, and
    // text.
    for (const char* entry :
         {"Coin : -7 : System.Int32", "Coin : 3.5 : System.Single", "Coin : many : System.String"}) {
        SCOPED_TRACE(entry);
        World::Get().Reset();
        // The capture has to exist before the level starts, because the warning is given while the
        // balance is read.
        Debug::Capture log;
        StartWithCoins(entry);
        EXPECT_TRUE(log.contains(Debug::Level::Warning, "\"Coin\""));
        EXPECT_EQ(shop()->HUD_CoinCounter->text, "0");
        // The coin is added to the zero that is shown, not to the damaged value: starting from -7,
        // a stored 1 proves that the old entry was replaced.
        shop()->GiveCoin(1);
        PlayerPrefs::ResetForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 1);
    }
}

TEST_F(Shop, ThreeCoinBubblesPoppedTogetherPayExactlyThreeOnePerLanding) {
    StartWithCoins("Coin : 4 : System.Int32");
    // Clears what the setup logged, so that the payments collected at the end belong to this test.
    EventLog::Clear();
    Vector3 at = Launcher() + Vector3{0, 3, 0};
    for (int i = 0; i < 3; ++i) shop()->SpawnCoinAt(at + Vector3{0.5f * float(i), 0, 0});
    GameObject* destination = shop()->CoinDestinationPoint.get();
    // Coins in flight are children of the destination point, so its child count is the number
    // still on the way.
    ASSERT_EQ(destination->transform().childCount(), 3u);
    EXPECT_EQ(shop()->CurrentCoin, 4) << "nothing is paid before the coins land";
    Frames(15);
    // Mid-flight, on the way from the bubble to the counter.
    Vector3 flying = destination->transform().GetChild(0)->position();
    EXPECT_LT(flying.y, at.y);
    // Each landing pays one, so 4 + 3 = 7. The two further frames let the last coin be removed and
    // would show a payment made twice.
    ASSERT_TRUE(RunUntil([] { return shop()->CurrentCoin == 7; }, 40));
    Frames(2);
    EXPECT_EQ(shop()->CurrentCoin, 7);
    EXPECT_EQ(destination->transform().childCount(), 0u) << "each coin goes a frame after landing";
    std::vector<std::string> paid;
    // Each matching line is cut down to its part from the equals sign, the balance after the
    // payment. The sequence 5, 6, 7 tells three single payments from one payment of three, which
    // would end at the same total.
    for (const std::string& line : EventLog::Lines())
        if (line.find("coin +1") != std::string::npos) paid.push_back(line.substr(line.find("= ")));
    EXPECT_EQ(paid, (std::vector<std::string>{"= 5", "= 6", "= 7"})) << "one write per landing";
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 7);
}

TEST_F(Shop, AFlyingCoinLandsOnTheCoinCounter) {
    StartWithCoins("");
    shop()->SpawnCoinAt(Launcher() + Vector3{0.5f, 3, 0});
    Transform* coin = shop()->CoinDestinationPoint->transform().GetChild(0);
    Ref<GameObject> figure = coin->gameObject();
    Vector3 landed{};
    // The position is noted before each frame, so when the loop stops it holds the coin's last
    // place before it paid. The reference is tested first because the coin's object may be gone,
    // and its transform must not be read then.
    while (figure && shop()->CurrentCoin == 0) {
        landed = coin->position();
        Frame();
    }
    // The coin flies in world space and the counter lies on the canvas, so both are brought to
    // screen pixels before they are compared.
    Vector2 onScreen = Camera::main()->WorldToScreenPoint(landed).xy();
    Rect counter = GameObject::Find("CoinIcon")->GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(counter.Contains(onScreen)) << onScreen.x << " " << onScreen.y;
}

TEST_F(Shop, TheShopFollowsItsPointUntilPlayBegins) {
    InstallLevel(2, {"10,20,30"}, 10);
    // StartWithCoins is not used here, because it runs until play has begun and the time before
    // that is what this test needs.
    StartLevel(2);
    Frames(3);
    ASSERT_FALSE(game()->gameStarted);
    EXPECT_EQ(shop()->ShopObject->transform().position(), shop()->ShopPoint->transform().position());
    ASSERT_TRUE(RunUntil([] { return game()->gameStarted; }));
    Vector3 kept = shop()->ShopObject->transform().position();
    // Moving the camera after the start shows that the shop has stopped following: it must stay at
    // the position it had when play began.
    Camera::main()->transform().Translate({0, 1, 0});
    Frames(2);
    EXPECT_EQ(shop()->ShopObject->transform().position(), kept);
}

TEST_F(Shop, ThePowerMeterEnablesItsButtonsByItsLevel) {
    struct Case {
        float progress;
        bool power, bombAndWild, arrowAndShots;
        float after;
    };
    StartWithCoins("");
    PowerUpController* power = meter();
    ASSERT_NE(power, nullptr);
    for (Case c : {Case{25, true, true, true, 20}, Case{19.9f, true, true, false, 19.9f},
                   Case{9.9f, false, false, false, 9.9f}}) {
        SCOPED_TRACE(c.progress);
        power->progress() = c.progress;
        power->UpdatePower();
        EXPECT_FLOAT_EQ(power->progress(), c.after);
        EXPECT_FLOAT_EQ(power->PowerFiller->value(), std::min(c.progress, 20.f));
        EXPECT_EQ(power->PowerButton->interactable, c.power);
        EXPECT_EQ(power->BtnBomb->interactable, c.bombAndWild);
        EXPECT_EQ(power->BtnWild->interactable, c.bombAndWild);
        EXPECT_EQ(power->BtnUpgradeArrow->interactable, c.arrowAndShots);
        EXPECT_EQ(power->BtnMoreTurn->interactable, c.arrowAndShots);
    }
    // While paused nothing changes, not even the slider.
    game()->gamePaused = true;
    power->progress() = 25;
    power->UpdatePower();
    EXPECT_FLOAT_EQ(power->PowerFiller->value(), 9.9f);
    EXPECT_FALSE(power->PowerButton->interactable);
}

TEST_F(Shop, ThePowerPanelPausesTheGameAndRestoresThePauseItFound) {
    StartWithCoins("");
    PowerUpController* power = meter();
    power->progress() = 12;
    power->UpdatePower();
    Click(power->PowerButton->gameObject());
    EXPECT_TRUE(power->PowerUpSelectPanel->activeSelf());
    EXPECT_TRUE(game()->gamePaused);
    Click(power->BtnWild->gameObject());
    EXPECT_EQ(game()->_loadedBubble->ID, 27);
    EXPECT_FALSE(power->PowerUpSelectPanel->activeSelf());
    EXPECT_FALSE(game()->gamePaused);
    EXPECT_FLOAT_EQ(power->progress(), 2);
    EXPECT_FALSE(power->PowerButton->interactable) << "what is left is below half a meter";

    // Opened over a game that was already paused, it leaves it paused.
    power->progress() = 12;
    power->UpdatePower();
    game()->gamePaused = true;
    power->ShowPowerPanel();
    power->HidePowerPanel();
    EXPECT_TRUE(game()->gamePaused);
    EXPECT_FALSE(power->PowerButton->interactable);
}

TEST_F(Shop, PointsScoredInPlayFillTheMeter) {
    StartWithCoins("");
    PowerUpController* power = meter();
    ASSERT_FALSE(power->PowerButton->interactable);
    game()->GiveBubblePoint(500);
    Frame();
    EXPECT_FLOAT_EQ(power->progress(), 500 * PowerUpController::PROGRESS_PER_POINT);
    EXPECT_TRUE(power->PowerButton->interactable);
    // The points of the end of a game do not count.
    game()->gameEnded = true;
    game()->GiveBubblePoint(500);
    Frame();
    EXPECT_FLOAT_EQ(power->progress(), 10);
    EXPECT_FALSE(power->PowerButton->interactable);
}

// The back key closes whichever panel is open instead of pausing behind it, and the shop's
// buttons are reachable with the arrows and Return like every other menu.
TEST_F(Shop, TheBackKeyClosesAnOpenPanelAndTheKeysBuyInTheShop) {
    auto key = [this](KeyCode code) {
        TouchAt([code] { Input::KeyDown(code); });
        TouchAt([code] { Input::KeyUp(code); });
    };
    StartWithCoins("Coin : 20 : System.Int32");
    OpenShop();
    key(KeyCode::Escape);
    Frames(40);
    EXPECT_FALSE(shop()->ShopPanel->activeSelf()) << "the back key closed the shop";
    EXPECT_FALSE(game()->gamePaused) << "and did not pause the game behind it";

    // With the pause menu opened over the shop, the back key resumes first; the shop stays.
    OpenShop();
    game()->gameSceneController->PauseGame();
    Frames(40);
    key(KeyCode::Escape);
    Frames(40);
    EXPECT_FALSE(game()->gamePaused) << "the pause menu took the back key";
    EXPECT_TRUE(shop()->ShopPanel->activeSelf()) << "the shop under it is still open";
    key(KeyCode::Escape);
    Frames(40);
    ASSERT_FALSE(shop()->ShopPanel->activeSelf());

    OpenShop();
    key(KeyCode::RightArrow);  // wild, then bomb
    key(KeyCode::RightArrow);
    key(KeyCode::Return);
    EXPECT_EQ(game()->_loadedBubble->ID, 26) << "the bomb bought with the keys";
    EXPECT_EQ(shop()->CurrentCoin, 5);
    // The power panel may open while the shop is still sliding away.
    PowerUpController* power = meter();
    power->progress() = 12;
    power->UpdatePower();
    Click(power->PowerButton->gameObject());
    ASSERT_TRUE(power->PowerUpSelectPanel->activeSelf());
    // The pause button would only "resume" the game the panel holds paused, behind the panel.
    auto* flow = dynamic_cast<GameSceneController*>(game()->gameSceneController.get());
    ASSERT_NE(flow, nullptr);
    EXPECT_FALSE(flow->PauseButton->interactable) << "no pause button while the panel is open";
    key(KeyCode::Escape);
    Frames(40);
    EXPECT_FALSE(power->PowerUpSelectPanel->activeSelf()) << "the back key closed the power panel";
    EXPECT_FALSE(game()->gamePaused) << "play goes on as before the panel opened, with no pause menu";
    EXPECT_TRUE(flow->PauseButton->interactable) << "and the pause button is back";
}

}  // namespace

namespace {

// Keyboard players reach both panels: S is the paw button, P the power meter's button.
TEST_F(Shop, TheSAndPKeysOpenTheShopAndThePowerPanelLikeTheirButtons) {
    StartWithCoins("Coin : 20 : System.Int32");
    auto key = [this](KeyCode code) {
        TouchAt([code] { Input::KeyDown(code); });
        TouchAt([code] { Input::KeyUp(code); });
    };
    key(KeyCode::S);
    Frames(25);
    EXPECT_TRUE(shop()->ShopPanel->activeSelf());
    key(KeyCode::S);
    Frames(25);
    EXPECT_FALSE(shop()->ShopPanel->activeSelf());

    // The meter's button answers only when it could be pressed.
    key(KeyCode::P);
    EXPECT_FALSE(meter()->PowerUpSelectPanel->activeSelf()) << "an empty meter has nothing to offer";
    meter()->progress() = PowerUpController::PROGRESS_FULL;
    meter()->UpdatePower();  // as scoring does
    key(KeyCode::P);
    EXPECT_TRUE(meter()->PowerUpSelectPanel->activeSelf());
    EXPECT_TRUE(game()->gamePaused);
}

}  // namespace
