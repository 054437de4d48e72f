// First-time hint cards: the bank-shot card on the first levels and a card for each kind a level
// first holds, each once (remembered in the preference store), one at a time, never while a
// shot is in flight, and gone with the next tap or key.
#include "scenes/FirstTimeHints.h"

#include <cmath>
#include <string>

#include "GameSceneTestSupport.h"
#include "gameplay/ArrowController.h"
#include "gameplay/ShopController.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"

namespace {
FirstTimeHints* Hints() {
    GameObject* canvas = GameObject::Find("HintCanvas");
    return canvas ? canvas->GetComponent<FirstTimeHints>() : nullptr;
}
bool CardShown() { return Hints() && Hints()->card && Hints()->card->activeSelf(); }
}  // namespace

TEST_F(GameScene, TheFirstLevelShowsItsCardsOneAtATimeAndOnlyOnce) {
    StartLevel(1);  // short bounce guide, and a dragon
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    ASSERT_NE(Hints(), nullptr);
    Frames(20);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Hints()->shownKey(), "bank");
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt("HintSeen-bank", 0), 1) << "remembered in the preference store";

    // A key dismisses it; a key also plays (this one turns the aim).
    TouchAt([] { Input::KeyDown(KeyCode::LeftArrow); });
    TouchAt([] { Input::KeyUp(KeyCode::LeftArrow); });
    EXPECT_EQ(Hints()->shownKey(), "") << "dismissed";
    EXPECT_TRUE(game()->_usingArrow) << "the key still aimed";

    // The dragon's card comes next, but not while a shot flies.
    TouchAt([] { Input::KeyDown(KeyCode::Space); });
    ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
    Frames(30);
    while (!game()->_flyingBubbles.empty()) {
        EXPECT_EQ(Hints()->shownKey(), "") << "no card over a shot in flight";
        Frame();
    }
    Frames(20);
    ASSERT_EQ(Hints()->shownKey(), "dragon");
    int dragon = 0;
    for (const Ref<Bubble>& b : *board()->getBubbleList())
        if (b && b->ID >= 21 && b->ID <= 25) dragon = b->ID;
    EXPECT_EQ(Hints()->picture->sprite.name, "dragon_" + std::to_string(dragon)) << "the kind's own sprite";
    Vector3 tap = Launcher() + Vector3{0, 3, 0};
    Tap(tap);
    EXPECT_EQ(Hints()->shownKey(), "");
    Frames(60);
    EXPECT_EQ(Hints()->shownKey(), "");

    // A second game of the level shows no card again.
    World::Get().Reset();
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(60);
    EXPECT_EQ(Hints()->shownKey(), "");
}

TEST_F(GameScene, NoCardCoversTheOpenShopItWaitsUntilTheShopCloses) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(70);  // the shop opens a second after play begins
    ASSERT_EQ(Hints()->shownKey(), "bank");
    TouchAt([] { Input::KeyDown(KeyCode::Space); });  // dismisses the card and shoots
    TouchAt([] { Input::KeyUp(KeyCode::Space); });
    ASSERT_EQ(game()->_flyingBubbles.size(), 1u);
    ShopController* shop = ShopController::Instance;
    ASSERT_NE(shop, nullptr);
    shop->ShowShopButtonAction();  // while the shot flies
    ASSERT_TRUE(RunUntil([] { return game()->_flyingBubbles.empty(); }));
    Frames(60);
    ASSERT_TRUE(shop->ShopPanel->activeSelf());
    EXPECT_EQ(Hints()->shownKey(), "") << "the dragon's card waits";
    shop->CloseShopButtonAction();
    EXPECT_TRUE(RunUntil([] { return Hints()->shownKey() == "dragon"; }, 120))
        << "and comes once it is closed";
}

// The S key opens the shop without a tap, so under a card on screen: the card steps aside, and
// the keys that choose in the shop do not dismiss it.
TEST_F(GameScene, ACardOnScreenStepsAsideForTheShopAndComesBackWhenItCloses) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(70);  // the shop opens a second after play begins
    ASSERT_EQ(Hints()->shownKey(), "bank");
    ShopController* shop = ShopController::Instance;
    ASSERT_NE(shop, nullptr);
    TouchAt([] { Input::KeyDown(KeyCode::S); });
    TouchAt([] { Input::KeyUp(KeyCode::S); });
    Frames(30);
    ASSERT_TRUE(shop->ShopPanel->activeSelf());
    EXPECT_FALSE(CardShown()) << "no card over the shop's buttons";
    TouchAt([] { Input::KeyDown(KeyCode::RightArrow); });  // a key for the shop, not the card
    TouchAt([] { Input::KeyUp(KeyCode::RightArrow); });
    shop->CloseShopButtonAction();
    ASSERT_TRUE(RunUntil([shop] { return !shop->ShopPanel->activeSelf(); }, 120));
    Frame();
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(Hints()->shownKey(), "bank") << "still the same card, not dismissed";
}

TEST_F(GameScene, AKindALevelHoldsForTheFirstTimeGetsItsCard) {
    Utilities::PlayerPrefs::SetInt("HintSeen-dragon", 1);
    // A level past the short guide: only its special kinds get cards.
    InstallLevel(20,
                 {"10,10,10,10,210,10,10,10,10", "20,20,190,20,20,20,20,20", "30,30,30,30,30,30,30,30,30"});
    StartLevel(20);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(20);
    EXPECT_EQ(Hints()->shownKey(), "transparent");
    EXPECT_EQ(Hints()->picture->sprite.name, "transparent");
    Tap(game()->WaitingPosition->transform().position());
    Frames(60);
    EXPECT_EQ(Hints()->shownKey(), "") << "no card for the bank shot or the known dragon";
}

// The pause menu is smaller than the card: the card must not show at its sides, and taps on the
// menu must not dismiss it.
TEST_F(GameScene, TheCardStepsAsideWhilePlayIsPausedAndComesBackAfter) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(20);
    ASSERT_EQ(Hints()->shownKey(), "bank");
    game()->gamePaused = true;  // what the pause menu and the panels do
    Frame();
    EXPECT_FALSE(CardShown());
    Tap(Launcher() + Vector3{0, 3, 0});  // a tap on the menu over the board
    Frames(10);
    EXPECT_FALSE(CardShown());
    game()->gamePaused = false;
    Frame();
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Hints()->shownKey(), "bank") << "not dismissed by the taps on the menu";
    EXPECT_FLOAT_EQ(Hints()->card->transform().localScale().x, 1.f) << "whole, even if paused mid-grow";
    TouchAt([] { Input::KeyDown(KeyCode::Space); });
    EXPECT_EQ(Hints()->shownKey(), "") << "the next tap or key in play dismisses it";
}

// Quitting right after a card must not bring it back: its key is in the file at once.
TEST_F(GameScene, ASeenCardIsInThePlayersFileAtOnce) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    Frames(20);
    ASSERT_EQ(Hints()->shownKey(), "bank");
    Utilities::PlayerPrefs::ResetForTests();  // as a restart: only what was written counts
    EXPECT_EQ(Utilities::PlayerPrefs::GetInt("HintSeen-bank", 0), 1);
}

// The bank-shot card's words hold on its levels: the dots lead to the wall at an ordinary aim,
// and (the bounce line being one dot there) it does not promise to show the way back.
TEST_F(GameScene, TheBankShotCardsWordsHoldOnItsLevel) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    ArrowController* guide = game()->_shootArrow.get();
    ASSERT_LT(game()->session.level, guide->LimitLevel) << "a short-guide level";
    const std::string words = FirstTimeHints::BankShotHint().body;
    EXPECT_NE(words.find("the way to the wall"), std::string::npos) << words;
    auto aimAt = [&](float degrees) {
        const float r = degrees * 3.1415927f / 180;
        const Vector3 at = Launcher() + Vector3{1.5f * std::cos(r), 1.5f * std::sin(r), 0};
        Press(at);
        Drag(at);
        Frame();
        int bounceDots = 0;
        for (const auto& dot : guide->extenderParts)
            bounceDots += dot && dot->enabled() && dot->gameObject()->activeInHierarchy() ? 1 : 0;
        const int wall = guide->wallReached();
        Release(Launcher() + Vector3{0, -3, 0});  // below the launcher: the shot is called off
        Frames(2);
        return std::pair{wall, bounceDots};
    };
    for (float degrees : {60.f, 120.f, 30.f}) {
        SCOPED_TRACE(degrees);
        auto [wall, bounceDots] = aimAt(degrees);
        EXPECT_NE(wall, 0) << "the dots reach the wall";
        EXPECT_LE(bounceDots, 1) << "and the bounce line is no more than a dot";
    }
    EXPECT_TRUE(game()->_flyingBubbles.empty());
}
