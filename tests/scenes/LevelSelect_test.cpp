// The level-select map: which levels can be pressed, where the squirrel stands and walks, the
// play dialog and the back key, driven through the pointer and keys as a player would.
#include <fstream>

#include "GameSceneTestSupport.h"
#include "core/MovingQueue.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/FirstTimeHints.h"
#include "scenes/GameLaunch.h"
#include "scenes/GameLink.h"
#include "scenes/LevelMapLayout.h"
#include "scenes/LevelSelectBuilder.h"
#include "scenes/LevelSelectController.h"
#include "scenes/LevelSelectKeyboard.h"
#include "scenes/SceneNames.h"
#include "scenes/SelectLevel.h"

using Utilities::PlayerPrefs;

namespace {

// Runs the real map scene while the home scene is replaced by a counter. Tests store the player's
// progress first and then call OpenMap, because the buttons take their stars and locks from the
// stored values while the map is set up.
class LevelMap : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        // These run-wide values outlive a single test, so each test starts them over; -1 stands
        // for no newly unlocked level, which is also what the map leaves behind after using the
        // value.
        GameLink::Run().unlockedLevel = -1;
        GameLink::Run().walkToUnlocked = false;
        LevelMapLink::NextVisit() = {};  // a map not visited yet in this run
        homeBuilt = 0;
        RegisterGameScenes(LaunchOptions{});
        // Registered after RegisterGameScenes so that this builder is the one in force for the
        // name. It makes nothing and only counts, which lets a test tell when the map was left for
        // home.
        SceneManager::RegisterScene(SceneNames::HomeScene, [] { ++homeBuilt; });
    }

    // Opens the map and runs it until every button is filled and the icon is placed.
    void OpenMap() {
        SceneManager::LoadSceneImmediately(SceneNames::LevelSelect);
        // The setup alone takes about 72 frames, so 240 leaves ample room; the icon is placed a
        // frame after the setup.
        ASSERT_TRUE(RunUntil([] { return map() && map()->FinishedPositioning; }, 240));
    }

    // Looked up on each call rather than kept, because a scene change replaces the controller;
    // null when the scene in progress has none.
    static LevelSelectController* map() {
        GameObject* o = GameObject::Find("LevelSelectController");
        return o ? o->GetComponent<LevelSelectController>() : nullptr;
    }
    static SelectLevel* Level(int n) {
        GameObject* o = GameObject::Find("Level" + std::to_string(n));
        return o ? o->GetComponent<SelectLevel>() : nullptr;
    }
    static bool Pressable(int n) { return Level(n)->pressable(); }
    static Vector3 IconAt() { return map()->SquirrelIcon->transform().position(); }
    static Vector3 ButtonAt(int n) { return Level(n)->transform().position(); }
    static bool DialogShown() { return map()->playDialogShown(); }
    // Counts by activeInHierarchy, so the stars of a closed dialog count as none even if they are
    // switched on themselves. An empty Ref is skipped.
    static int ShownStars(const std::array<Ref<GameObject>, 3>& stars) {
        int shown = 0;
        for (const auto& s : stars) shown += s && s->activeInHierarchy() ? 1 : 0;
        return shown;
    }

    // A press and release at the middle of a UI element, as the mouse would.
    void Click(const GameObject* element) {
        Rect r = element->GetComponent<RectTransform>()->screenRect();
        Vector2 p{r.x + r.width / 2, r.y + r.height / 2};
        TouchAt([p] { Input::MouseDown(0, p); });
        TouchAt([p] { Input::MouseUp(0, p); });
    }
    // Press and release are given in the same step, so the game meets a tap that is over within
    // one frame.
    void Key(KeyCode key) {
        TouchAt([key] {
            Input::KeyDown(key);
            Input::KeyUp(key);
        });
    }
    // The map's play dialog opens at the end of the button's press animation.
    bool WaitForDialog() {
        return RunUntil([] { return DialogShown(); }, 120);
    }

    // Writes a win straight into the preferences, with the next level unlocked as well: Win(37, 1,
    // 500) opens level 38. The level itself gets no unlock, so tests win the levels before it too.
    static void Win(int level, int stars, int score) {
        PlayerPrefs::SetInt("LevelStar-" + std::to_string(level), stars);
        PlayerPrefs::SetInt("LevelHighScore-" + std::to_string(level), score);
        PlayerPrefs::SetBool("LevelUnlocked-" + std::to_string(level + 1), true);
    }

    static inline int homeBuilt = 0;
};

TEST_F(LevelMap, WithNothingUnlockedOnlyLevelOneCanBePressedAndTheIconStartsThere) {
    OpenMap();
    EXPECT_TRUE(Pressable(1));
    for (int n = 2; n <= 120; ++n) ASSERT_FALSE(Pressable(n)) << n;
    EXPECT_EQ(map()->HighestButton.get(), Level(1)->gameObject());
    EXPECT_EQ(IconAt(), ButtonAt(1) + map()->ICON_OFFSET);
    EXPECT_TRUE(GameObject::Find("Level9")->transform().Find("Lock")->gameObject()->activeSelf());
    EXPECT_FALSE(Level(9)->StarContainer->activeSelf());
    EXPECT_EQ(map()->rt->anchoredPosition.y, 0.f) << "the bottom of the map, where level 1 is";
}

TEST_F(LevelMap, ButtonsFillInLevelOrderWithAPauseAfterEveryTenthBeforeTheMapWakes) {
    SceneManager::LoadSceneImmediately(SceneNames::LevelSelect);
    Frame();
    EXPECT_FALSE(map()->FinishedSetup);
    EXPECT_TRUE(Level(1)->gameObject()->activeSelf());
    EXPECT_FALSE(GameObject::Find("Level2")) << "level 2 waits behind the first pause";
    Click(Level(1)->gameObject());  // under the cover, which takes the press
    // Starts at 1 for the frame already run above. A pause of 0.1 s is 6 frames at 60 a second, so
    // twelve of them make the 72 expected below, with a tolerance of 3 frames.
    int frames = 1;
    while (!map()->FinishedSetup && frames < 600) {
        Frame();
        ++frames;
    }
    // Twelve pauses of 0.1 s (after buttons 1, 11, ..., 111).
    EXPECT_NEAR(frames, 72, 3);
    EXPECT_EQ(map()->mapLoader->BtnCounter, 120);
    for (int n = 1; n <= 120; ++n) ASSERT_EQ(Level(n)->ID, n);
    EXPECT_FALSE(map()->FinishedPositioning) << "placed on the first frame after the setup";
    Frame();
    EXPECT_TRUE(map()->FinishedPositioning);
    Frames(40);
    EXPECT_FALSE(DialogShown());
}

TEST_F(LevelMap, AfterAWinTheIconWalksToTheNewLevelAndOnlyThenTheDialogOpens) {
    const int n = 37;
    for (int level = 1; level <= n; ++level) Win(level, 1, 500);
    GameLink::Run().unlockedLevel = n + 1;
    GameLink::Run().walkToUnlocked = true;
    LevelMapLink::ShowPlayDialog(n + 1);  // the game's next-level action
    OpenMap();
    // Placed on level n, and the walk's first step is taken in the same frame.
    EXPECT_EQ(map()->LastButton.get(), Level(n)->gameObject());
    // The expected path is a straight line between the two buttons, shifted by the icon's offset,
    // with one second as 60 equal steps; the checks below compare the icon with points on it.
    Vector3 from = ButtonAt(n) + map()->ICON_OFFSET, to = ButtonAt(n + 1) + map()->ICON_OFFSET;
    EXPECT_LT(Vector3::Distance(IconAt(), Vector3::Lerp(from, to, 1.f / 60)), 0.001f);
    EXPECT_EQ(GameLink::Run().unlockedLevel, -1) << "consumed by the placement";
    EXPECT_EQ(map()->LastVisit, n + 1);
    EXPECT_EQ(LevelMapLink::NextVisit().lastVisit, n + 1) << "and the next map is made with it";
    Frame();
    EXPECT_FALSE(map()->FinishedMoveSquirrelIcon);
    EXPECT_FALSE(map()->sr->enabled()) << "the view holds still during the walk";
    // One step was taken in OpenMap and one in the single frame above, so 29 more make 31 of 60.
    Frames(29);  // half a second into the walk
    EXPECT_LT(Vector3::Distance(IconAt(), Vector3::Lerp(from, to, 31.f / 60)), 0.001f);
    EXPECT_FALSE(DialogShown());
    // That makes 62 frames: past the end of the walk at 60, but short of the 66 that 1.1 s takes.
    Frames(31);
    EXPECT_EQ(IconAt(), to) << "there after one second";
    EXPECT_FALSE(DialogShown()) << "the walk's sequence still runs to 1.1 s";
    ASSERT_TRUE(RunUntil([] { return DialogShown(); }, 12));
    EXPECT_TRUE(map()->sr->enabled());
    EXPECT_EQ(map()->LevelText->text, "Level: 38");
    EXPECT_EQ(map()->LastVisitLoc, ButtonAt(n + 1));
}

TEST_F(LevelMap, TheDialogShowsTheStoredStarsHighScoreAndTheLevelsOwnShotCount) {
    // Level 1 has to be won for level 2 to be open to the click; its 3 stars and 4100 points
    // differ from level 2's, so showing the wrong level's record would fail.
    Win(1, 3, 4100);
    Win(2, 2, 2750);
    InstallLevel(2, {"10,20,30"}, 17);  // the catalog's copy is not what the dialog reads
    OpenMap();
    int shown = 0;
    for (const auto& star : Level(2)->Stars) shown += star->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 2) << "two stars on the button";
    Click(Level(2)->gameObject());
    ASSERT_TRUE(WaitForDialog());
    EXPECT_EQ(PlayerPrefs::GetInt("LastVisitedLevel"), 2);
    EXPECT_EQ(map()->LevelText->text, "Level: 2");
    EXPECT_EQ(map()->HighScoreText->text, "2750");
    EXPECT_EQ(ShownStars(map()->HighestStars), 2) << "and two in the dialog";
    MapData shipped;
    ASSERT_TRUE(shipped.LoadData(2));
    EXPECT_EQ(map()->ObjectiveText->text,
              "Free the caged birds.\nYou have " + std::to_string(shipped.Moves) + " bubbles.");
    EXPECT_EQ(FirstTimeHints::HintFor(21, 0).title, "Caged birds")
        << "the card names the goal as the dialog does";
    EXPECT_EQ(IconAt(), ButtonAt(2) + map()->ICON_OFFSET) << "the icon goes to the pressed level";
}

TEST_F(LevelMap, ALevelBeyondTheLastShowsTheLastAndANewLevelGetsItsKeys) {
    OpenMap();
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelStar-120"));
    // One past the last level is brought down to 120. The call only queues the request, and the
    // dialog comes up in the frame run below.
    map()->ShowPlayDialog(121);
    EXPECT_EQ(map()->QueuedLevel, 120);
    Frame();
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(map()->LevelText->text, "Level: 120");
    EXPECT_EQ(ShownStars(map()->HighestStars), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelStar-120"));
    EXPECT_TRUE(PlayerPrefs::HasKey("LevelHighScore-120"));
}

TEST_F(LevelMap, TheBackKeyClosesTheDialogAtOnceAndThenLeavesForHome) {
    OpenMap();
    Click(Level(1)->gameObject());
    ASSERT_TRUE(WaitForDialog());
    Frames(40);  // fully grown
    Key(KeyCode::Escape);
    EXPECT_FALSE(DialogShown()) << "closed in the same frame, without shrinking";
    EXPECT_EQ(homeBuilt, 0);
    Key(KeyCode::Escape);
    Frame();
    EXPECT_EQ(homeBuilt, 1);
}

// Between the press on a level and its dialog the button plays its pop; a back key then calls
// the dialog off instead of leaving the map.
TEST_F(LevelMap, TheBackKeyRightAfterPressingALevelCallsItsDialogOff) {
    OpenMap();
    Click(Level(1)->gameObject());
    // Makes sure the press animation is still running, or the key would only close an open dialog.
    ASSERT_FALSE(DialogShown());
    Key(KeyCode::Escape);
    Frames(60);
    EXPECT_EQ(homeBuilt, 0) << "still on the map";
    EXPECT_FALSE(DialogShown()) << "and the dialog does not pop up afterwards";
    Key(KeyCode::Escape);
    Frame();
    EXPECT_EQ(homeBuilt, 1);
}

// Back right after Play, while its button pops, calls the level off with the dialog (it used to
// close the dialog and start the level anyway).
TEST_F(LevelMap, TheBackKeyRightAfterPlayCallsTheLevelOff) {
    OpenMap();
    Click(Level(1)->gameObject());
    ASSERT_TRUE(WaitForDialog());
    Frames(40);
    // The key has to follow at once, while the button still pops; a long wait between the two
    // would let the level start.
    Click(map()->PlayButton->gameObject());
    Key(KeyCode::Escape);
    EXPECT_FALSE(DialogShown());
    Frames(90);
    EXPECT_EQ(SceneManager::ActiveSceneName(), SceneNames::LevelSelect) << "still on the map";
    EXPECT_TRUE(map()->PlayButton->interactable) << "and Play works next time";

    // The same steps without the back key, which shows that the key alone held the level back and
    // that Play has recovered.
    Click(Level(1)->gameObject());
    ASSERT_TRUE(WaitForDialog());
    Frames(40);
    Click(map()->PlayButton->gameObject());
    EXPECT_TRUE(RunUntil([] { return SceneManager::ActiveSceneName() != SceneNames::LevelSelect; }, 120))
        << "left alone, Play starts the level";
}

TEST_F(LevelMap, TheCloseButtonShrinksTheDialogAwayAndTheBackButtonGoesHome) {
    OpenMap();
    Click(Level(1)->gameObject());
    ASSERT_TRUE(WaitForDialog());
    Frames(40);
    Click(GameObject::Find("CloseButton"));
    EXPECT_TRUE(DialogShown()) << "it shrinks first";
    ASSERT_TRUE(RunUntil([] { return !DialogShown(); }, 40));
    EXPECT_EQ(map()->ConfirmPlayPopup->transform().localScale().x, 0.f);
    Click(map()->BackButton.get());
    Frames(10);
    EXPECT_EQ(homeBuilt, 0) << "after the button's press animation";
    ASSERT_TRUE(RunUntil([] { return homeBuilt == 1; }, 20));
}

// A player who has won levels 1 to 7 (the file as the game writes it) opens the map, finds
// level 8 open and 9 locked, reads level 8's dialog and plays it.
TEST_F(LevelMap, AReturningPlayerClicksTheirWayIntoTheNextLevel) {
    {
        // The inner block closes the stream, and so writes the text out, before the preferences
        // are read again.
        std::ofstream prefs(Files::PersistentDataPath() + "/PlayerPrefs.txt");
        // Each level puts down three entries of the form key : value : type, parted by semicolons.
        // Stars run through 2, 3, 1 for levels 1, 2, 3 and repeat, and the last round unlocks
        // level 8.
        for (int n = 1; n <= 7; ++n)
            prefs << "LevelStar-" << n << " : " << (n % 3) + 1 << " : System.Int32 ; LevelHighScore-" << n
                  << " : " << 1000 * n << " : System.Int32 ; LevelUnlocked-" << n + 1
                  << " : True : System.Boolean ; ";
        prefs << "Coin : 25 : System.Int32";
    }
    // Forgets the values held in memory, so that the next read comes from the file just written.
    PlayerPrefs::ResetForTests();
    OpenMap();
    // Waits until the opening cover is fully clear, since it takes presses while it lies over the
    // map.
    ASSERT_TRUE(
        RunUntil([] { return !GameObject::Find("FadeInScene")->GetComponent<Image>()->color.a; }, 60));
    EXPECT_EQ(IconAt(), ButtonAt(8) + map()->ICON_OFFSET) << "at the highest open level";
    EXPECT_TRUE(Level(9)->LockedName->gameObject()->activeInHierarchy()) << "its number under the padlock";
    EXPECT_EQ(Level(9)->LockedName->text, "9");
    EXPECT_FALSE(Level(8)->LockedName->gameObject()->activeInHierarchy());
    EXPECT_FALSE(map()->LockedNotice->activeSelf());
    Click(Level(9)->gameObject());
    // Six frames land in the middle of the shake; 30 more are enough for it to come to rest.
    Frames(6);
    EXPECT_NE(Level(9)->transform().localEulerAngles().z, 0.f) << "the locked button shakes";
    EXPECT_TRUE(map()->LockedNotice->activeSelf());
    EXPECT_EQ(map()->LockedNoticeText->text, "Win level 8 to open this one");
    Frames(30);
    EXPECT_FALSE(DialogShown()) << "level 9 is locked";
    EXPECT_EQ(Level(9)->transform().localEulerAngles().z, 0.f) << "and settles";
    // The 36 frames since the click already count towards the notice's time, so this wait ends
    // well after it.
    Frames(int(LevelSelectController::LOCKED_NOTICE_SECONDS * 60));
    EXPECT_FALSE(map()->LockedNotice->activeSelf()) << "the line goes by itself";
    Click(Level(8)->gameObject());
    ASSERT_TRUE(WaitForDialog());
    MapData level8;
    ASSERT_TRUE(level8.LoadData(8));
    EXPECT_EQ(map()->LevelText->text, "Level: 8");
    EXPECT_NE(map()->ObjectiveText->text.find("You have " + std::to_string(level8.Moves) + " bubbles."),
              std::string::npos);
    EXPECT_EQ(ShownStars(map()->HighestStars), 0);
    Frames(40);
    Click(map()->PlayButton->gameObject());
    ASSERT_TRUE(RunUntil([] { return game() != nullptr; }, 240));
    EXPECT_EQ(game()->session.level, 8);
    EXPECT_EQ(game()->session.mode, GlobalData::PUZZLE_MODE);
}

TEST_F(LevelMap, KeysScrollChooseAndPressLevels) {
    for (int level = 1; level <= 40; ++level) Win(level, 3, 900);
    OpenMap();
    // The content's y is 0 at the bottom of the map and falls as the view climbs, down to
    // CONTENT_LOWEST_Y at the top.
    auto contentY = [] { return map()->rt->anchoredPosition.y; };
    float start = contentY();
    Key(KeyCode::PageUp);
    EXPECT_LT(contentY(), start) << "further up the map";
    for (int i = 0; i < 10; ++i) Key(KeyCode::PageUp);
    EXPECT_EQ(contentY(), LevelSelectController::CONTENT_LOWEST_Y) << "held at the top";
    TouchAt([] { Input::MouseWheel({0, -3}); });  // towards the player: down the map
    EXPECT_NEAR(contentY(), LevelSelectController::CONTENT_LOWEST_Y + 3 * map()->sr->scrollSensitivity, 0.5f);
    auto* keys = map()->GetComponent<LevelSelectKeyboard>();
    Key(KeyCode::Home);
    EXPECT_EQ(keys->focusedLevel(), 1);
    EXPECT_GT(contentY(), -300.f) << "the view came back down to level 1";
    Key(KeyCode::RightArrow);
    Key(KeyCode::RightArrow);
    EXPECT_EQ(keys->focusedLevel(), 3);
    Key(KeyCode::End);
    EXPECT_EQ(keys->focusedLevel(), 41) << "the highest open level";
    Key(KeyCode::RightArrow);
    EXPECT_EQ(keys->focusedLevel(), 41) << "locked levels cannot be chosen";
    // Return presses the focused level while no dialog is open; with the dialog up, the later
    // Return stands for Play.
    Key(KeyCode::Return);
    ASSERT_TRUE(WaitForDialog());
    EXPECT_EQ(map()->LevelText->text, "Level: 41");
    Frames(40);
    Key(KeyCode::Return);  // plays
    ASSERT_TRUE(RunUntil([] { return game() != nullptr; }, 240));
    EXPECT_EQ(game()->session.level, 41);
}

TEST_F(LevelMap, FocusKeepsTheIconFourHundredUnitsAboveTheBottomWithinTheContentsTravel) {
    OpenMap();
    RectTransform* icon = map()->SquirrelIcon->GetComponent<RectTransform>();
    struct Case {
        float iconY, contentY;
    };
    // The content's y is 400 minus the icon's, held between -5140 and 0. An icon at 365 would give
    // 35, which becomes 0; 2400 gives -2000; 6900 would give -6500, which becomes -5140. The cases
    // at 400 and 5540 sit exactly on the two limits.
    for (Case c : {Case{365, 0}, Case{400, 0}, Case{2400, -2000}, Case{5540, -5140}, Case{6900, -5140}}) {
        // Both positions are set anew, so no case depends on where the one before left the view.
        map()->rt->anchoredPosition = {0, 0};
        icon->anchoredPosition = {0, c.iconY};
        map()->focusViewToCurrentObject(icon);
        EXPECT_EQ(map()->rt->anchoredPosition, (Vector2{0, c.contentY})) << c.iconY;
    }
}

TEST_F(LevelMap, TheMapCanvasIsStretchedForTheScreenAndAgainWhenTheWindowChanges) {
    OpenMap();
    Transform& canvas = map()->MapCanvas->transform();
    EXPECT_FLOAT_EQ(canvas.localScale().x, LevelSelectController::MapCanvasStretch(1080, 1920));
    Screen::width = 886;  // a taller phone's shape
    Frame();
    EXPECT_FLOAT_EQ(canvas.localScale().x, LevelSelectController::MapCanvasStretch(886, 1920));
    EXPECT_FLOAT_EQ(canvas.localScale().y, 1.f);
}

TEST(LevelMapCanvas, StretchFollowsTheScreensShape) {
    // A width to height ratio of 0.75 gives slightly less than 1.32: the fraction is about
    // -0.00075, times 0.3 about -0.00022, so roughly 1.3198.
    EXPECT_FLOAT_EQ(LevelSelectController::MapCanvasStretch(1500, 2000),
                    1.32f + (0.0003333f / -0.4460001f) * 0.3f);
    EXPECT_NEAR(LevelSelectController::MapCanvasStretch(540, 960), 1.021f, 0.001f);
    // 1080 by 2340 is narrower (about 0.46) than 540 by 960 (about 0.56), and the narrower screen
    // is stretched less.
    EXPECT_LT(LevelSelectController::MapCanvasStretch(1080, 2340),
              LevelSelectController::MapCanvasStretch(540, 960));
}

TEST(LevelMapLayoutFile, TheShippedPathHoldsEveryLevelApartAndInsideTheMap) {
    std::string error;
    auto text = Resources::LoadText(LevelMapLayout::ASSET);
    ASSERT_TRUE(text);
    auto points = LevelMapLayout::Parse(*text, error);
    ASSERT_TRUE(points) << error;
    ASSERT_EQ(points->size(), 120u);
    // Compares each pair once, 7140 in all for 120 levels; i and j count from 0, so the message
    // adds 1 to name the levels.
    for (size_t i = 0; i < points->size(); ++i)
        for (size_t j = i + 1; j < points->size(); ++j)
            ASSERT_GT(Vector2::Distance((*points)[i], (*points)[j]), 150.f) << i + 1 << " and " << j + 1;
    // Level 1 sits low enough for the opening view and the last one under the top of the map.
    EXPECT_LT(points->front().y, 400.f);
    EXPECT_GT(points->back().y, 6000.f);
    EXPECT_LT(points->back().y, LevelMapLayout::MAP_HEIGHT - 200);
}

TEST(LevelMapLayoutFile, BrokenLinesAreNamedAndTheMapFallsBackToAZigzag) {
    struct Case {
        std::string text, fragment;
    };
    // Covers in turn a gap in the numbering, a missing number, one too many, a point outside the
    // map and a text with only a comment, which parses to no levels.
    for (const Case& c : {Case{"1 10 20\n3 10 20\n", "line 2: level 3 where level 2"},
                          Case{"1 10\n", "line 1: expected"}, Case{"1 10 20 30\n", "line 1"},
                          Case{"1 -5 20\n", "outside the map"}, Case{"# empty\n", "0 levels"}}) {
        std::string error;
        EXPECT_FALSE(LevelMapLayout::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
    }
    auto zigzag = LevelMapLayout::Fallback();
    ASSERT_EQ(zigzag.size(), 120u);
    std::string error;
    std::string text;
    // Writes the fallback in the file's own form and parses it, so the zigzag has to meet the same
    // rules as a shipped path. Level numbers start at 1 and the coordinates come out with six
    // decimals.
    for (size_t i = 0; i < zigzag.size(); ++i)
        text += std::to_string(i + 1) + " " + std::to_string(zigzag[i].x) + " " +
                std::to_string(zigzag[i].y) + "\n";
    EXPECT_TRUE(LevelMapLayout::Parse(text, error)) << "the zigzag itself is a valid map: " << error;
}

}  // namespace
