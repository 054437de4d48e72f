// The game scene's flow around play: the pause menu, the back key after the end, the win and
// lose menus' actions with the interstitial before each, and the rate prompt.
#include <gtest/gtest.h>

#include "LevelMapTestSupport.h"
#include "SceneFlowTestSupport.h"
#include "ads/AdsLaunch.h"
#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IAdsController.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/DrawChanges.h"
#include "platform/Image.h"
#include "platform/SceneryFreeze.h"
#include "platform/Text.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneController.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SceneKit.h"

namespace {

// Stands in for the advertising controller: an interstitial "opens" when shown and stays open
// until the test closes it.
class FakeAds : public IAdsController {
  public:
    int requests = 0, shows = 0;
    void RequestInterstitial() override { ++requests; }
    void ShowInterstitial() override {
        ++shows;
        _isInterstitialopen = true;
    }

  protected:
    void Awake() override {
        ads = this;
        // The fake is installed before Play opens the game scene and is still read after a restart
        // has loaded a second one, so it must outlive scene changes.
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // Only the fake that is still registered clears the shared pointer; a late destruction of
        // an older one must not unregister its successor.
        if (ads == this) ads = nullptr;
    }
};

// Kept at file level because the link handler is a plain function with no fixture to write to;
// SetUp empties it for each test.
std::vector<std::string> openedLinks;
bool RecordLink(const std::string& url) {
    openedLinks.push_back(url);
    return true;
}

// Stands in for what follows the rate prompt, such as the win menu. The body does not run at the
// call but when the sequence is first advanced, which is why the flag is still false right after
// ShowRateMenu. The flag must outlive the sequence.
Sequence SetFlag(bool* flag) {
    *flag = true;
    // Without a co_return this would be an ordinary function that lacks its return value, not a
    // coroutine.
    co_return;
}

class GameFlow : public SceneFlow {
  protected:
    void SetUp() override {
        SceneFlow::SetUp();
        // Advertising is off by default, so the tests that need an interstitial or a package name
        // install FakeAds themselves.
        AdsLaunch::Configure(ProductSettings::AdsMode::Off);
        GlobalData::LoadLevelData();
        openedLinks.clear();
        Device::SetOpenURLHandler(RecordLink);
    }
    void TearDown() override {
        // The link handler, the advertising mode and needShowFade are not part of a scene, so each
        // is put back by hand or the next test would inherit it.
        Device::SetOpenURLHandler(nullptr);
        SceneFlow::TearDown();
        AdsLaunch::Configure(std::nullopt);
        GameSceneController::needShowFade = false;
    }

    static GameSceneController* flow() { return GameSceneController::instance; }
    static GameplayController* game() { return GameplayController::Instance; }
    // The level of the game on screen, or of the one the next game scene starts.
    static int CurrentLevel() { return game() ? game()->session.level : GameLink::NextGame().level; }

    // A game scene in play, reached the way a player reaches it.
    void Play(int level, GlobalData::GameMode mode = GlobalData::PUZZLE_MODE) {
        // The mode and level are requested before the scene opens, since the new game takes them
        // from GameLink. Play then waits out the whole opening, so a test that acts during the
        // opening has to open the scene itself.
        GameLink::NextGame() = {mode, level};
        Open(SceneNames::GameSceneHybrid);
        ASSERT_TRUE(UiDriver::RunUntil([] { return game() && game()->gameStarted; }, 900));
    }
    // Ends the game and shows a stand-in for an end menu.
    void EndWithMenu(bool won) {
        game()->gameEnded = true;
        game()->state.rules.outcome =
            won ? GameplayController::Outcome::Won : GameplayController::Outcome::Lost;
        GameObject* canvas = SceneKit::MakeCanvas("TestMenus", 10);
        GameObject* menu = SceneKit::MakePanel(canvas, won ? "WinMenu" : "LoseMenu", {800, 800}, "");
        menu->SetActive(true);
        (won ? flow()->WinMenu : flow()->LoseMenu) = menu;
    }
    // Call this before Play: the game scene asks for its interstitial as it starts, and a fake
    // added later would miss that request. With the default empty package name there is no store
    // page to link to.
    FakeAds* InstallAds(const std::string& package = "") {
        auto* ads = GameObject::Create("FakeAds")->AddComponent<FakeAds>();
        ads->packageName = package;
        return ads;
    }
};

}  // namespace

TEST_F(GameFlow, ThePauseButtonGrowsTheMenuAndResumeShrinksItBeforePlayGoesOn) {
    Play(1);
    Button* pause = flow()->PauseButton.get();
    ASSERT_NE(pause, nullptr);
    ui.Tap(pause);
    UiDriver::Frames(8);  // just over 0.1 s after the click
    EXPECT_TRUE(game()->gamePaused);
    EXPECT_TRUE(flow()->PopupBackground->activeSelf());
    EXPECT_FALSE(pause->interactable) << "shown but switched off";
    GameObject* menu = flow()->PauseMenu.get();
    float scale = menu->transform().localScale().x;
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_GT(scale, 0.f);
    EXPECT_LT(scale, 1.f) << "still growing";
    UiDriver::Seconds(0.5f);
    EXPECT_FLOAT_EQ(menu->transform().localScale().x, 1);

    ui.Tap(flow()->ResumeButton.get());
    ui.Tap(flow()->ResumeButton.get());  // a second press while the first is on its way
    UiDriver::Seconds(0.3f);
    EXPECT_TRUE(game()->gamePaused);
    // The press animation of 0.3 s and the shrink of 0.5 s make 0.8 s from tap to resumed play.
    // The checks sit on both sides of that: 0.3 + 0.45 = 0.75 s is still paused, and 0.1 s later,
    // at 0.85 s, play goes on.
    UiDriver::Seconds(0.45f);
    EXPECT_TRUE(game()->gamePaused) << "the shrink takes half a second";
    UiDriver::Seconds(0.1f);
    EXPECT_FALSE(game()->gamePaused);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(flow()->PopupBackground->activeSelf());
    EXPECT_TRUE(pause->interactable);
}

TEST_F(GameFlow, BehindThePauseMenuTheWorldHoldsStillAndMovesOnAfterResume) {
    Play(1);
    GameObject* cat = GameObject::Find("Cat");
    ASSERT_NE(cat, nullptr);
    Transform* body = cat->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    ui.Tap(flow()->PauseButton.get());
    UiDriver::Seconds(1.0f);  // the menu has grown in
    ASSERT_TRUE(game()->gamePaused);
    // Counted only once the menu has finished growing, because the growth itself changes the
    // picture. The later comparison is exact: a single change in two seconds of pause fails it.
    const uint64_t changes = DrawChanges::count;
    const Vector3 pose = body->localScale();
    UiDriver::Seconds(2.0f);  // the cat breathes, clouds drift and bubbles spin at play
    EXPECT_EQ(DrawChanges::count, changes) << "nothing on screen moves while paused";
    EXPECT_EQ(body->localScale(), pose);

    ui.Tap(flow()->ResumeButton.get());
    UiDriver::Seconds(1.0f);
    ASSERT_FALSE(game()->gamePaused);
    // Two poses 0.3 s apart must differ. Without this check, a cat that never breathed at all
    // would pass the stillness test above.
    const Vector3 resumed = body->localScale();
    UiDriver::Seconds(0.3f);
    EXPECT_NE(body->localScale(), resumed) << "the cat breathes again after the pause";
}

TEST_F(GameFlow, TheStoredSwitchesApplyAsTheGameStartsAndThePauseMenuChangesThem) {
    // Stored before the scene opens, because the test is about the switch being applied at the
    // start of the game and not when the menu is shown.
    PlatformPrefs::SetString("MUSIC_STATE", "off");
    Play(1);
    ASSERT_NE(AudioClipManager::instance, nullptr);
    EXPECT_TRUE(AudioClipManager::instance->audioBg->mute) << "before the pause menu ever opened";
    EXPECT_FALSE(AudioClipManager::instance->audioSfx->mute);
    flow()->PauseGame();
    UiDriver::Seconds(0.6f);
    ui.Tap(GameObject::Find("MusicButton"));
    EXPECT_FALSE(AudioClipManager::instance->audioBg->mute);
    // Drops the values held in memory, so the "on" read next must come from what the button's tap
    // stored.
    PlatformPrefs::ResetForTests();
    EXPECT_EQ(PlatformPrefs::GetString("MUSIC_STATE"), "on");
}

TEST_F(GameFlow, PausingAgainWhileTheMenuIsOpenKeepsThePauseUntilTheShrinkEnds) {
    Play(1);
    flow()->PauseGame();
    UiDriver::Seconds(0.6f);
    // PauseGame is a toggle: called while the menu is open, it starts the shrink, and gamePaused
    // stays true until that ends.
    flow()->PauseGame();
    // The shrink takes half a second, or 30 frames. After 29 frames (0.483 s) the game must still
    // be paused, and after 31 (0.517 s) it must not be.
    UiDriver::Frames(29);
    EXPECT_TRUE(game()->gamePaused);
    UiDriver::Frames(2);
    EXPECT_FALSE(game()->gamePaused);

    // Quick presses alternate as they look: a third while the menu shrinks opens it again.
    flow()->PauseGame();
    UiDriver::Seconds(0.6f);
    flow()->PauseGame();
    UiDriver::Frames(5);
    flow()->PauseGame();
    // A full second outlasts the half-second shrink that was interrupted. Had that shrink kept
    // running beside the new growth, it would by now have ended the pause or hidden the menu.
    UiDriver::Seconds(1);
    EXPECT_TRUE(game()->gamePaused);
    EXPECT_TRUE(flow()->PauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(flow()->PauseMenu->transform().localScale().x, 1.f) << "open, not left half shrunk";
    // One more call closes the menu as usual, which shows that the three quick ones left the
    // toggle in step with the screen.
    flow()->PauseGame();
    UiDriver::Seconds(1);
    EXPECT_FALSE(game()->gamePaused);
    EXPECT_FALSE(flow()->PauseMenu->activeSelf());
}

TEST_F(GameFlow, PausingDuringTheOpeningLosesNothing) {
    GameLink::NextGame().level = 1;
    Open(SceneNames::GameSceneHybrid);
    // allLoadingDone comes before gameStarted, so the pause falls in between, while the opening is
    // still playing. Play would have waited past this moment.
    ASSERT_TRUE(UiDriver::RunUntil([] { return game() && game()->allLoadingDone; }, 300));
    flow()->PauseGame();
    ASSERT_TRUE(UiDriver::RunUntil([] { return game()->gameStarted; }, 900)) << "the opening plays on";
    UiDriver::Seconds(1);
    EXPECT_FALSE(game()->gameEnded);
    // This closes the menu opened during the opening; had that first call been dropped, this one
    // would open the menu and the game would be paused below.
    flow()->PauseGame();
    UiDriver::Seconds(0.6f);
    EXPECT_FALSE(game()->gamePaused);
    // The launcher needs both its loaded and its waiting bubble before play can go on, so this
    // shows that the pause did not cut short the step that fills them.
    EXPECT_TRUE(UiDriver::RunUntil([] { return game()->_loadedBubble && game()->_waitingBubble; }, 120));
    EXPECT_EQ(game()->state.rules.outcome, GameplayController::Outcome::None);
}

TEST_F(GameFlow, AfterTheEndPauseDoesNothingAndTheBackKeyLeavesTheEndMenu) {
    struct Case {
        GlobalData::GameMode mode;
        std::string leadsTo;
    };
    for (const Case& c : {Case{GlobalData::PUZZLE_MODE, SceneNames::LevelSelect},
                          Case{GlobalData::ENDLESS_MODE, SceneNames::HomeScene}}) {
        SCOPED_TRACE(c.leadsTo);
        if (c.mode == GlobalData::ENDLESS_MODE && !GameSceneHasEndlessBoard()) continue;
        Play(1, c.mode);
        EndWithMenu(false);
        // Once gameEnded is set the toggle must be ignored, or the pause menu would open over the
        // end menu. The 0.6 s that follow would be enough for it to grow in fully.
        flow()->PauseGame();
        UiDriver::Seconds(0.6f);
        EXPECT_FALSE(game()->gamePaused);
        EXPECT_FALSE(flow()->PauseMenu->activeSelf());
        ui.Key(KeyCode::Escape);
        EXPECT_EQ(Scene(), c.leadsTo) << "directly, without the loading screen";
        EXPECT_TRUE(GameSceneController::needShowFade);
        // TearDown runs only after the last case, so the static flag is cleared here for the next
        // one to start from false.
        GameSceneController::needShowFade = false;
    }
}

// A player can leave a level from the pause menu, with the pointer or the keys: to the map from a
// puzzle level, home from an endless game. Nothing is stored for the level left.
TEST_F(GameFlow, ThePauseMenuLeadsOutOfTheLevelByPointerAndByKeys) {
    struct Case {
        GlobalData::GameMode mode;
        bool keys;
        std::string leadsTo, label, icon;  // the button says where it goes
    };
    for (const Case& c :
         {Case{GlobalData::PUZZLE_MODE, false, SceneNames::LevelSelect, "Map", "icon_map"},
          Case{GlobalData::PUZZLE_MODE, true, SceneNames::LevelSelect, "Map", "icon_map"},
          Case{GlobalData::ENDLESS_MODE, false, SceneNames::HomeScene, "Home", "icon_home"}}) {
        SCOPED_TRACE(c.leadsTo + (c.keys ? " by keys" : " by pointer"));
        if (c.mode == GlobalData::ENDLESS_MODE && !GameSceneHasEndlessBoard()) continue;
        Play(2, c.mode);
        flow()->PauseGame();
        UiDriver::Seconds(0.6f);
        ASSERT_TRUE(flow()->PauseMenu->activeSelf());
        EXPECT_EQ(SceneKit::ButtonLabel(flow()->HomeButton.get())->text, c.label);
        EXPECT_EQ(flow()
                      ->HomeButton->gameObject()
                      ->transform()
                      .Find("Icon")
                      ->gameObject()
                      ->GetComponent<Image>()
                      ->sprite.name,
                  c.icon);
        // The leave buttons of the win and lose menus are checked while those menus are still
        // hidden: all three menus must name the same destination for the mode.
        for (GameObject* menu : {flow()->WinMenu.get(), flow()->LoseMenu.get()}) {
            const Button* leave = menu->transform().Find("ButtonHome")->gameObject()->GetComponent<Button>();
            EXPECT_EQ(SceneKit::ButtonLabel(leave)->text, c.label) << menu->name;
        }
        if (c.keys) {
            for (int i = 0; i < 3; ++i) ui.Key(KeyCode::DownArrow);  // shows Resume, then Restart, Home
            ui.Key(KeyCode::Return);
        } else {
            ui.Tap(flow()->HomeButton.get());
            ui.Tap(flow()->RestartButton.get());  // a second choice on the way is ignored
        }
        EXPECT_TRUE(UiDriver::RunUntil([&] { return Scene() == c.leadsTo; }, 120));
        EXPECT_FALSE(SceneryFreeze::Active()) << "the screen left to is not held still";
        // Zero is also the value read when nothing is stored, so leaving level 2 from the pause
        // menu must not have recorded any stars for it.
        EXPECT_EQ(Utilities::PlayerPrefs::GetInt("LevelStar-2", 0), 0);
        GameSceneController::needShowFade = false;
    }
}

TEST_F(GameFlow, WithoutAdvertisingEachMenuActionHappensAtOnce) {
    struct Case {
        GlobalData::GameMode mode;
        int level, index;
        std::string scene;  // where the player is two frames later
        int levelAfter;
        bool graphic;  // the loading graphic, when the way leads through the transition scene
    };
    // Index 0 goes on, 1 plays again, 2 leaves, and 9 matches no action and must leave the player
    // in the game. Level 120 is the last, so going on from it leads to the map. Playing again in
    // endless mode drops level 5 to 1, while a puzzle level restarts as itself.
    const Case cases[] = {
        {GlobalData::PUZZLE_MODE, 7, 1, SceneNames::TransitionScene, 7, true},
        {GlobalData::PUZZLE_MODE, 7, 2, SceneNames::LevelSelect, 7, false},
        {GlobalData::PUZZLE_MODE, 120, 0, SceneNames::LevelSelect, 120, false},
        {GlobalData::ENDLESS_MODE, 5, 1, SceneNames::TransitionScene, 1, false},
        {GlobalData::ENDLESS_MODE, 5, 2, SceneNames::HomeScene, 5, false},
        {GlobalData::PUZZLE_MODE, 7, 9, SceneNames::GameSceneHybrid, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " action " + std::to_string(c.index));
        if (c.mode == GlobalData::ENDLESS_MODE && !GameSceneHasEndlessBoard()) continue;
        Play(c.level, c.mode);
        EndWithMenu(true);
        flow()->DoAction(c.index);
        // Two frames leave no room for a wait: with advertising off, the action must not be held
        // back as it is behind an open interstitial.
        UiDriver::Frames(2);
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_EQ(CurrentLevel(), c.levelAfter);
        if (c.scene == SceneNames::TransitionScene) {
            EXPECT_EQ(LoadingSceneController::Next().graphic, c.graphic);
        }
        // Only the row for level 120 uses index 0, so the literal 120 below is that row's own
        // level.
        if (c.index == 0) {
            EXPECT_EQ(AskedPlayDialog(), 120) << "the map opens the play dialog of the last level";
        }
        GameSceneController::needShowFade = false;
    }
}

TEST_F(GameFlow, GoingOnInEndlessModeHidesTheMenusAndPlaysOnInPlace) {
    if (!GameSceneHasEndlessBoard()) GTEST_SKIP() << "no endless board in this build";
    Play(1, GlobalData::ENDLESS_MODE);
    EndWithMenu(true);
    // EndWithMenu shows only the menu, so the dimming is switched on by hand; otherwise the check
    // that going on hides it would prove nothing.
    flow()->PopupBackground->SetActive(true);
    // The same controller afterwards shows that the scene was not loaded again: the running game
    // itself moved from level 1 to 2.
    GameplayController* before = game();
    flow()->DoAction(0);
    UiDriver::Frame();
    EXPECT_EQ(Scene(), SceneNames::GameSceneHybrid);
    EXPECT_EQ(game(), before);
    EXPECT_EQ(CurrentLevel(), 2);
    EXPECT_FALSE(game()->gameEnded);
    EXPECT_FALSE(flow()->WinMenu->activeSelf());
    EXPECT_FALSE(flow()->PopupBackground->activeSelf());
}

TEST_F(GameFlow, AnOpenInterstitialHoldsTheActionUntilTheFirstFrameAfterItCloses) {
    FakeAds* ads = InstallAds();
    Play(4);
    EXPECT_EQ(ads->requests, 1) << "each game scene asks for an interstitial as it starts";
    EndWithMenu(false);
    flow()->DoAction(1);
    flow()->DoAction(1);  // pressed again while the advertisement covers the screen
    // The second press must neither show another advertisement nor queue a second action.
    EXPECT_EQ(ads->shows, 1);
    UiDriver::Frames(20);
    EXPECT_EQ(Scene(), SceneNames::GameSceneHybrid);
    ads->_isInterstitialopen = false;
    UiDriver::Frame();
    EXPECT_EQ(Scene(), SceneNames::TransitionScene);
    EXPECT_TRUE(ReachScene(SceneNames::GameSceneHybrid, 30));
    UiDriver::Frame();  // the new scene starts
    EXPECT_EQ(CurrentLevel(), 4);
    // One request from the first game scene and one from the restarted one. The fake has lived
    // through the transition between them, so its count runs on.
    EXPECT_EQ(ads->requests, 2);
    EXPECT_FALSE(game()->isRated) << "a new game scene starts unrated";
}

TEST_F(GameFlow, TheRateLinkGoesToTheStorePageAndNoInterstitialFollowsInThatGame) {
    FakeAds* ads = InstallAds("com.example.bubbles");
    Play(2);
    bool winMenuShown = false;
    // The sequence passed in is held back until the prompt closes, whether by Rate, Later or the
    // back key.
    flow()->ShowRateMenu(SetFlag(&winMenuShown));
    EXPECT_TRUE(flow()->RateMenu->activeSelf());
    EXPECT_TRUE(flow()->PopupBackground->activeSelf());
    EXPECT_FALSE(winMenuShown);
    UiDriver::Seconds(0.6f);
    ui.Tap(GameObject::Find("RateButton"));
    EXPECT_EQ(openedLinks,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.bubbles"});
    EXPECT_TRUE(winMenuShown);
    EXPECT_FALSE(flow()->RateMenu->activeSelf());
    EXPECT_TRUE(flow()->PopupBackground->activeSelf()) << "the win menu comes next over the same dimming";
    EXPECT_TRUE(game()->isRated);
    Utilities::PlayerPrefs::ResetForTests();  // read back what was written to the file
    EXPECT_TRUE(Utilities::PlayerPrefs::GetBool("Rated", false));

    EndWithMenu(true);
    flow()->DoAction(2);
    // A rated game skips the interstitial altogether, so nothing holds the action and the map is
    // reached on the next frame.
    EXPECT_EQ(ads->shows, 0);
    UiDriver::Frame();
    EXPECT_EQ(Scene(), SceneNames::LevelSelect);
}

TEST_F(GameFlow, WithoutAPackageNameNoLinkOpensButTheRatingIsStored) {
    // There are two ways to have no package name: no advertising controller at all, and one whose
    // name is empty. Both must end in the log message and a stored rating.
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds);
        World::Get().Reset();
        Utilities::PlayerPrefs::ResetForTests();
        if (withAds) InstallAds("");
        Play(2);
        Debug::Capture log;
        flow()->ShowRateMenu(Sequence());
        // Called directly and not through the button, so no press animation has to pass before the
        // checks.
        flow()->ShowRate();
        EXPECT_TRUE(log.contains("No rate link available!"));
        EXPECT_TRUE(openedLinks.empty());
        EXPECT_TRUE(Utilities::PlayerPrefs::GetBool("Rated", false));
        EXPECT_FALSE(flow()->RateMenu->activeSelf());
    }
}

TEST_F(GameFlow, ThePackageNameCannotChangeWhereTheRateLinkPoints) {
    Play(1);
    EXPECT_EQ(flow()->RateLink("com.example.game"),
              "https://play.google.com/store/apps/details?id=com.example.game");
    // Everything that could end the id or start a new part of the address is escaped: & becomes
    // %26, = becomes %3D, / becomes %2F and a space %20. Dots stay as they are, since without a
    // bare slash they cannot climb a path.
    EXPECT_EQ(flow()->RateLink("a&b=c/../x y"),
              "https://play.google.com/store/apps/details?id=a%26b%3Dc%2F..%2Fx%20y");
    EXPECT_EQ(flow()->RateLink(""), "");
}

TEST_F(GameFlow, TheBackKeyClosesTheRatePromptFirst) {
    Play(3);
    bool next = false;
    EndWithMenu(true);
    // Recreates the moment before the win menu appears: the game has ended and the prompt stands
    // in front. On an ended game the back key would otherwise leave for the map, so the scene
    // check at the end shows that the prompt took the key.
    flow()->WinMenu->SetActive(false);
    flow()->ShowRateMenu(SetFlag(&next));
    ui.Key(KeyCode::Escape);
    EXPECT_FALSE(flow()->RateMenu->activeSelf());
    EXPECT_TRUE(next);
    EXPECT_EQ(Scene(), SceneNames::GameSceneHybrid);
}

TEST_F(GameFlow, EnterOnTheRatePromptMeansLaterAndTheArrowsReachRate) {
    InstallAds("com.example.bubbles");
    Play(3);
    bool next = false;
    flow()->ShowRateMenu(SetFlag(&next));
    // No arrow was pressed first, so Enter acts on the prompt's default choice, Later. That moves
    // on but stores no rating.
    ui.Key(KeyCode::Return);
    EXPECT_TRUE(next) << "on to the win menu";
    EXPECT_TRUE(openedLinks.empty()) << "no store page from a stray Enter";
    EXPECT_FALSE(game()->isRated);
    EXPECT_FALSE(Utilities::PlayerPrefs::GetBool("Rated", false));

    // The second half needs a fresh game with the prompt unanswered. The fake is installed again
    // because resetting the world removes it.
    World::Get().Reset();
    InstallAds("com.example.bubbles");
    Play(3);
    flow()->ShowRateMenu(Sequence());
    ui.Key(KeyCode::DownArrow);  // shows the focus, on Later
    ui.Key(KeyCode::DownArrow);
    ui.Key(KeyCode::Return);
    EXPECT_EQ(openedLinks.size(), 1u) << "Rate is one arrow away";
    EXPECT_TRUE(game()->isRated);
}

TEST_F(GameFlow, RestartFromThePauseMenuInEndlessModeStartsAtLevelOneWithoutTheLoadingGraphic) {
    if (!GameSceneHasEndlessBoard()) GTEST_SKIP() << "no endless board in this build";
    Play(1, GlobalData::ENDLESS_MODE);
    // Set by hand to save winning three levels; starting from 4, the return to level 1 can't be
    // mistaken for a level that never changed.
    game()->session.level = 4;  // a few endless levels on
    flow()->PauseGame();
    UiDriver::Seconds(0.6f);
    ui.Tap(flow()->RestartButton.get());
    // Ten frames are 0.17 s, inside the 0.3 s press animation, so the scene must not have changed
    // yet. The 15 frames allowed next bring the total to 0.42 s, safely past it.
    UiDriver::Frames(10);
    EXPECT_EQ(Scene(), SceneNames::GameSceneHybrid) << "the press animation plays for 0.3 s first";
    ASSERT_TRUE(ReachScene(SceneNames::TransitionScene, 15));
    EXPECT_FALSE(LoadingSceneController::Next().graphic);
    EXPECT_EQ(CurrentLevel(), 1);
    EXPECT_TRUE(ReachScene(SceneNames::GameSceneHybrid, 30));
}

TEST_F(GameFlow, ThePauseMenuAnswersTheKeyboard) {
    Play(1);
    ui.Key(KeyCode::Escape);
    UiDriver::Seconds(0.6f);
    ASSERT_TRUE(game()->gamePaused);
    ASSERT_NE(KeyboardMenu::Top(), nullptr);
    // The topmost keyboard menu is the one that gets the keys, so it must be the pause menu and
    // not another menu of the scene.
    EXPECT_EQ(KeyboardMenu::Top()->gameObject(), flow()->PauseMenu.get());
    // The first arrow only shows the focus, on Resume; the second moves it to Restart. With one
    // arrow fewer, Enter would resume the game.
    ui.Key(KeyCode::DownArrow);
    ui.Key(KeyCode::DownArrow);
    ui.Key(KeyCode::Return);  // Restart
    EXPECT_TRUE(ReachScene(SceneNames::TransitionScene, 30));
}
