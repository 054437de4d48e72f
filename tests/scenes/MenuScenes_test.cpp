// The scenes around the game: the transition scene, the home screen and the level map, driven
// by taps and keys the way a player moves between them.
#include <gtest/gtest.h>

#include "SceneFlowTestSupport.h"
#include "data/GlobalData.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/KeyedAnimation.h"
#include "platform/Text.h"
#include "scenes/AudioClipManager.h"
#include "scenes/CustomToggle.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelMapLink.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SelectLevel.h"

namespace {

// Looked up again on each call, because loading a scene replaces the objects of the one before.
// The result is null while no such object exists, so a test asserts on it before reading through
// it.
LoadingSceneController* Loader() {
    GameObject* object = GameObject::Find("LoadingSceneController");
    return object ? object->GetComponent<LoadingSceneController>() : nullptr;
}

// Serves every button tapped by name in these tests. A pointer from here is good for the current
// scene only, so tests that open another scene ask again afterwards.
Button* ButtonNamed(const std::string& name) {
    GameObject* object = GameObject::Find(name);
    return object ? object->GetComponent<Button>() : nullptr;
}

// Null outside the map scene, which lets a polled condition test Map() first and read its flags
// second.
LevelSelectController* Map() {
    GameObject* object = GameObject::Find("LevelSelectController");
    return object ? object->GetComponent<LevelSelectController>() : nullptr;
}

}  // namespace

TEST_F(SceneFlow, TheTransitionSceneLoadsTheNamedSceneWithOrWithoutItsGraphic) {
    struct Case {
        std::string next;
        bool graphic;
    };
    for (const Case& c : {Case{SceneNames::HomeScene, true}, Case{SceneNames::LevelSelect, false}}) {
        SCOPED_TRACE(c.next);
        // Both cases start from the home screen, so the first one goes from the home screen to the
        // home screen.
        Open(SceneNames::HomeScene);
        LoadingSceneController::AsyncLoadScene(c.next, c.graphic);
        UiDriver::Frames(2);
        // Without this check the first case would prove nothing: start and target are the same
        // scene, and ReachScene would be satisfied even if no load had happened.
        ASSERT_EQ(Scene(), SceneNames::TransitionScene);
        ASSERT_NE(Loader(), nullptr);
        EXPECT_EQ(Loader()->loadingCanvas->activeSelf(), c.graphic);
        EXPECT_TRUE(ReachScene(c.next, 30)) << "a short load, polled every frame";
    }
}

TEST_F(SceneFlow, ATransitionToAnUnknownSceneEndsOnTheHomeScreenWithAnError) {
    // The capture has to exist before the load is requested, or an error logged on the way would
    // be missed.
    Debug::Capture log;
    LoadingSceneController::AsyncLoadScene("NoSuchScene", true);
    EXPECT_TRUE(ReachScene(SceneNames::HomeScene, 60));
    EXPECT_TRUE(log.contains(Debug::Level::Error, "NoSuchScene"));
}

TEST_F(SceneFlow, StartingInTheTransitionSceneLeadsToTheHomeScreenWithTheCatalogAndMenuMusic) {
    // Dropping the level data first means that DataLoaded can only be true at the end because this
    // start loaded it, not because an earlier test did.
    GlobalData::ClearLevelData();
    Open(SceneNames::TransitionScene);
    ASSERT_TRUE(ReachScene(SceneNames::HomeScene, 60));
    UiDriver::Frames(2);
    EXPECT_TRUE(GlobalData::DataLoaded);
    ASSERT_NE(AudioClipManager::instance, nullptr);
    EXPECT_TRUE(AudioClipManager::instance->CheckMenuGamePlay());
}

TEST_F(SceneFlow, TheBackKeyOnTheHomeScreenQuitsAtReleaseNotAtPress) {
    Open(SceneNames::HomeScene);
    ui.KeyDown(KeyCode::Escape);
    // The key stays down for three frames, so a quit caused by the press or by holding the key
    // would show before the release.
    UiDriver::Frames(3);
    EXPECT_FALSE(Device::QuitRequested());
    ui.KeyUp(KeyCode::Escape);
    EXPECT_TRUE(Device::QuitRequested());
}

// One key stroke spans two scenes here: the map takes the press and the home screen gets the
// release. As the home screen quits on release, it must ignore a release whose press it did not
// see.
TEST_F(SceneFlow, TheBackKeyThatLeftTheMapForTheHomeScreenDoesNotAlsoQuit) {
    Open(SceneNames::LevelSelect);
    ASSERT_TRUE(UiDriver::RunUntil([] { return Map() && Map()->FinishedSetup; }, 600));
    ui.KeyDown(KeyCode::Escape);
    ASSERT_TRUE(ReachScene(SceneNames::HomeScene, 2)) << "the map leaves at the press";
    ui.KeyUp(KeyCode::Escape);
    UiDriver::Frames(3);
    EXPECT_FALSE(Device::QuitRequested());
    // A whole stroke on the home screen still quits, so ignoring the stray release has not
    // disabled the key.
    ui.Key(KeyCode::Escape);
    EXPECT_TRUE(Device::QuitRequested());
}

TEST_F(SceneFlow, ThePuzzleButtonPressesThenGoesThroughTheLoadingScreenToTheLevels) {
    GameLink::NextGame().mode = GlobalData::ENDLESS_MODE;  // left from an earlier endless game
    Open(SceneNames::HomeScene);
    Button* play = ButtonNamed("PuzzleButton");
    ASSERT_NE(play, nullptr);
    ui.Tap(play);
    EXPECT_TRUE(play->GetComponent<Animation>()->IsPlaying("ButtonEffect"));
    UiDriver::Seconds(0.2f);
    EXPECT_EQ(Scene(), SceneNames::HomeScene) << "the press animation plays out first";
    ui.Tap(play);  // a second press while the first is on its way changes nothing
    ASSERT_TRUE(ReachScene(SceneNames::TransitionScene, 30));
    EXPECT_TRUE(LoadingSceneController::Next().graphic);
    EXPECT_TRUE(ReachScene(SceneNames::LevelSelect, 30));
    EXPECT_EQ(GameLink::NextGame().mode, GlobalData::ENDLESS_MODE)
        << "the map sets the mode when a level starts";
}

TEST_F(SceneFlow, TheEndlessButtonStartsEndlessLevelOneWhenTheBuildHasTheEndlessBoard) {
    // A leftover level 7 makes the final check meaningful: level 1 can only come from the button
    // setting it.
    GameLink::NextGame().level = 7;
    Open(SceneNames::HomeScene);
    Button* endless = ButtonNamed("EndlessButton");
    ASSERT_NE(endless, nullptr);
    // Both kinds of build are covered: without the endless board the button must be disabled and a
    // tap must lead nowhere, and the rest of the test does not apply.
    if (!GameSceneHasEndlessBoard()) {
        EXPECT_FALSE(endless->interactable);
        ui.Tap(endless);
        // A button may play its press animation before it changes the scene, as the puzzle button
        // does, so the scene is checked only after half a second.
        UiDriver::Seconds(0.5f);
        EXPECT_EQ(Scene(), SceneNames::HomeScene);
        return;
    }
    ui.Tap(endless);
    ASSERT_TRUE(ReachScene(SceneNames::GameSceneHybrid, 60));
    EXPECT_EQ(GameLink::NextGame().mode, GlobalData::ENDLESS_MODE);
    EXPECT_EQ(GameLink::NextGame().level, 1);
}

TEST_F(SceneFlow, TheSoundSwitchIsStoredAndAppliedByTheNextScene) {
    Open(SceneNames::HomeScene);
    AudioClipManager* audio = AudioClipManager::instance;
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->audioSfx->mute);
    Button* sound = ButtonNamed("SoundButton");
    ASSERT_NE(sound, nullptr);
    ui.Tap(sound);
    EXPECT_TRUE(audio->audioSfx->mute);
    auto* toggle = sound->GetComponent<CustomToggle>();
    EXPECT_FALSE(toggle->toggleState);
    EXPECT_TRUE(toggle->OffGroup->activeSelf());
    EXPECT_FALSE(toggle->OnGroup->activeSelf());
    PlatformPrefs::ResetForTests();  // what a new run would read from the file
    EXPECT_EQ(PlatformPrefs::GetString("SOUND_STATE"), "off");
    // Getting the fallback back means the key was never written: switching the sound off leaves
    // the music setting alone.
    EXPECT_EQ(PlatformPrefs::GetString("MUSIC_STATE", "<missing>"), "<missing>");

    // Something else unmutes the player; the next scene puts the stored choice back.
    audio->SetStateAudioSfx(false);
    Open(SceneNames::LevelSelect);
    // The player was unmuted just before this scene opened, so the mute seen here comes from the
    // stored "off".
    EXPECT_TRUE(AudioClipManager::instance->audioSfx->mute);
    Open(SceneNames::HomeScene);
    EXPECT_FALSE(ButtonNamed("SoundButton")->GetComponent<CustomToggle>()->toggleState)
        << "the switch shows the stored state";
    ui.Tap(ButtonNamed("SoundButton"));
    EXPECT_FALSE(AudioClipManager::instance->audioSfx->mute);
}

TEST_F(SceneFlow, TheMapOpensOnlyUnlockedLevelsAndPlaysTheChosenOne) {
    // Set before the map opens, so that level 2 is unlocked when its button is set up. Level 3
    // gets no such key and stands for the locked levels.
    Utilities::PlayerPrefs::SetBool("LevelUnlocked-2", true);
    Open(SceneNames::LevelSelect);
    ASSERT_NE(Map(), nullptr);
    ASSERT_TRUE(UiDriver::RunUntil([] { return Map()->FinishedPositioning; }, 240));
    EXPECT_TRUE(ButtonNamed("Level2")->GetComponent<SelectLevel>()->pressable());
    EXPECT_FALSE(ButtonNamed("Level3")->GetComponent<SelectLevel>()->pressable());
    ui.Tap(ButtonNamed("Level3"));
    // Leaves time for a dialog that opens late, so that its absence is not just a matter of
    // checking too soon.
    UiDriver::Seconds(0.5f);
    EXPECT_FALSE(Map()->playDialogShown()) << "a locked level does not open";
    EXPECT_TRUE(Map()->LockedNotice->activeSelf()) << "it says why instead";
    ui.Tap(ButtonNamed("Level2"));
    ASSERT_TRUE(UiDriver::RunUntil([] { return Map()->playDialogShown(); }, 60));
    EXPECT_EQ(Map()->QueuedLevel, 2);
    UiDriver::Seconds(0.6f);
    ui.Tap(ButtonNamed("PlayButton"));
    ASSERT_TRUE(ReachScene(SceneNames::GameSceneHybrid, 60));
    EXPECT_EQ(GameLink::NextGame().level, 2);
    EXPECT_EQ(GameLink::NextGame().mode, GlobalData::PUZZLE_MODE);
}

TEST_F(SceneFlow, AQueuedPlayDialogOpensOnTheMapCappedAtTheLastLevel) {
    // The order matters: clearing after ShowPlayDialog would wipe the request, and a request made
    // after the scene opens would not be there for the map's start. 121 is one past the last
    // level, so the label must read 120.
    LevelMapLink::NextVisit() = {};
    LevelMapLink::ShowPlayDialog(121);
    Open(SceneNames::LevelSelect);
    ASSERT_NE(Map(), nullptr);
    ASSERT_TRUE(UiDriver::RunUntil([] { return Map()->playDialogShown(); }, 240));
    EXPECT_EQ(Map()->LevelText->text, "Level: 120");
    // The back key closes the dialog first, then leaves for the home screen directly.
    ui.Key(KeyCode::Escape);
    EXPECT_FALSE(Map()->playDialogShown());
    ui.Key(KeyCode::Escape);
    // One frame is enough because the map goes straight to the home screen; a route through the
    // transition scene would show that scene here instead.
    UiDriver::Frame();
    EXPECT_EQ(Scene(), SceneNames::HomeScene);
}

// The arrow puts the selection on a button and Return presses it. Ending on the map shows that the
// first arrow press selects the puzzle button, and the limit of 90 leaves room for its animation
// and the loading screen.
TEST_F(SceneFlow, TheKeyboardReachesTheHomeButtons) {
    Open(SceneNames::HomeScene);
    ui.Key(KeyCode::DownArrow);
    ui.Key(KeyCode::Return);
    EXPECT_TRUE(ReachScene(SceneNames::LevelSelect, 90));
}
