// What a desktop player expects of the game's screens: volume sliders that keep their value, and
// a game that pauses and goes quiet when its window goes to the background.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneFlowTestSupport.h"
#include "ads/AdsLaunch.h"
#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
#include "platform/AudioListener.h"
#include "platform/AudioOutput.h"
#include "platform/Slider.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameAudioSetting.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneController.h"
#include "scenes/KeyboardMenu.h"

namespace {

// Drives whole scenes through simulated input. Tests open a scene, press sliders or keys, and
// compare three places: the slider's value, the volume on the audio source, and the settings file.
class DesktopConventions : public SceneFlow {
  protected:
    void SetUp() override {
        SceneFlow::SetUp();
        AdsLaunch::Configure(ProductSettings::AdsMode::Off);
        GlobalData::LoadLevelData();
    }
    // The background flag, the ads mode and the fade flag are static state that outlives a scene,
    // so each is put back here; otherwise a later test would start with this one's values.
    void TearDown() override {
        Device::SetInBackground(false);
        SceneFlow::TearDown();
        AdsLaunch::Configure(std::nullopt);
        GameSceneController::needShowFade = false;
    }
    static GameplayController* game() { return GameplayController::Instance; }
    // The session has to be set before the scene is opened, because the opened scene plays what it
    // finds there. A failed wait ends only this helper; the calling test runs on.
    void Play(int level) {
        GameLink::NextGame() = GameSession::Puzzle(level);
        Open(SceneNames::GameSceneHybrid);
        ASSERT_TRUE(UiDriver::RunUntil([] { return game() && game()->gameStarted; }, 900));
    }
    // Null means either that no object has this name or that the object carries no slider.
    static Slider* SliderNamed(const std::string& name) {
        GameObject* object = Named(name);
        return object ? object->GetComponent<Slider>() : nullptr;
    }
    // Presses a slider at a fraction of its length, and lets go only when told.
    void PressAt(Slider* slider, float fraction) {
        // The fraction runs along the width at mid-height: on a slider 200 wide starting at x =
        // 40, 0.25 presses at x = 90.
        Rect r = slider->GetComponent<RectTransform>()->screenRect();
        Vector2 at{r.x + r.width * fraction, r.y + r.height / 2};
        ui.Step([at] { Input::MouseDown(0, at); });
        pressedAt_ = at;
    }
    // Lets go exactly where the press was, so the release cannot drag the value elsewhere.
    void Release() {
        Vector2 at = pressedAt_;
        ui.Step([at] { Input::MouseUp(0, at); });
    }
    // Reads the file itself, not the values held in memory, so a setting not yet saved does not
    // show. A missing file reads as empty text.
    static std::string SettingsOnDisk() { return Files::ReadAllText(PlatformPrefs::FilePath()).value_or(""); }
    Vector2 pressedAt_;
};

TEST_F(DesktopConventions, TheHomeSlidersSetTheVolumesSaveThemWhenLetGoAndShowThemNextTime) {
    Open(SceneNames::HomeScene);
    Slider* sound = SliderNamed("SoundVolume");
    Slider* music = SliderNamed("MusicVolume");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(sound->value(), 100) << "full volume until the player changes it";
    ASSERT_NE(AudioClipManager::instance, nullptr);

    PressAt(sound, 0.25f);
    EXPECT_NEAR(sound->value(), 25, 1);
    EXPECT_NEAR(AudioClipManager::instance->audioSfx->volume, 0.25f, 0.01f) << "heard at once";
    EXPECT_EQ(SettingsOnDisk().find("SOUND_VOLUME"), std::string::npos)
        << "not written on every step of a drag";
    Release();
    UiDriver::Frame();
    // The expected text is cut to a whole number, so a slider at 25.4 must be stored as 25.
    EXPECT_NE(SettingsOnDisk().find("SOUND_VOLUME=" + std::to_string(int(sound->value()))),
              std::string::npos);

    PressAt(music, 0.0f);
    Release();
    UiDriver::Frame();
    EXPECT_FLOAT_EQ(music->value(), 0);
    EXPECT_FLOAT_EQ(AudioClipManager::instance->audioBg->volume, 0);
    EXPECT_FALSE(AudioClipManager::instance->audioBg->mute) << "a volume is not the switch";

    // The next run: the stored volumes show on the sliders and reach the sources.
    const float kept = sound->value();
    // Dropping the values in memory makes the reopened scene depend on what reached the file.
    PlatformPrefs::ResetForTests();
    Open(SceneNames::HomeScene);
    UiDriver::Frame();
    EXPECT_FLOAT_EQ(SliderNamed("SoundVolume")->value(), kept);
    EXPECT_FLOAT_EQ(SliderNamed("MusicVolume")->value(), 0);
    // Sliders run from 0 to 100 and sources from 0 to 1, hence the division.
    EXPECT_NEAR(AudioClipManager::instance->audioSfx->volume, kept / 100, 0.001f);
}

TEST_F(DesktopConventions, WithTheFocusOnASwitchPageUpAndPageDownTurnItsVolume) {
    Open(SceneNames::HomeScene);
    for (int i = 0; i < 3; ++i) ui.Key(KeyCode::DownArrow);  // shows the ring on Play, then moves twice
    ASSERT_NE(KeyboardMenu::Top(), nullptr);
    ASSERT_EQ(KeyboardMenu::Top()->focusedIndex(), 2);
    ui.Key(KeyCode::PageDown);
    // Each press takes off 10: 100, 90, then 80.
    ui.Key(KeyCode::PageDown);
    EXPECT_FLOAT_EQ(SliderNamed("SoundVolume")->value(), 80);
    EXPECT_FLOAT_EQ(SliderNamed("MusicVolume")->value(), 100) << "only the focused switch's volume";
    EXPECT_NEAR(AudioClipManager::instance->audioSfx->volume, 0.8f, 0.001f);
    ui.Key(KeyCode::DownArrow);
    ui.Key(KeyCode::PageUp);
    EXPECT_FLOAT_EQ(SliderNamed("MusicVolume")->value(), 100) << "not beyond 100 %";
    ui.Key(KeyCode::PageDown);
    UiDriver::Frame();
    EXPECT_NE(SettingsOnDisk().find("MUSIC_VOLUME=90"), std::string::npos);
    EXPECT_NE(SettingsOnDisk().find("SOUND_VOLUME=80"), std::string::npos);
}

TEST_F(DesktopConventions, ThePauseMenuSliderSetsTheMusicUnderTheEffectsAndBadStoredValuesReadAsFull) {
    // One value is no number and the other lies above 100. Both are stored before the scene opens,
    // so its start-up has to cope with them.
    PlatformPrefs::SetString(GameAudioSetting::SOUND_VOLUME, "loud");
    PlatformPrefs::SetString(GameAudioSetting::MUSIC_VOLUME, "250");
    Play(1);
    EXPECT_FLOAT_EQ(AudioClipManager::instance->audioSfx->volume, 1);
    // Music in play is scaled by MUSIC_LEVEL, so a full slider gives that level and half a slider
    // gives half of it.
    EXPECT_FLOAT_EQ(AudioClipManager::instance->audioBg->volume, AudioClipManager::MUSIC_LEVEL);
    GameSceneController::instance->PauseGame();
    // Gives the pause menu time to open before its slider is looked up and pressed.
    UiDriver::Seconds(0.6f);
    Slider* music = SliderNamed("MusicVolume");
    ASSERT_NE(music, nullptr);
    PressAt(music, 0.5f);
    Release();
    EXPECT_NEAR(music->value(), 50, 1);
    EXPECT_NEAR(AudioClipManager::instance->audioBg->volume, AudioClipManager::MUSIC_LEVEL * 0.5f, 0.01f);
    EXPECT_TRUE(game()->gamePaused) << "the slider is not a way out of the pause";
}

TEST_F(DesktopConventions, AGameInTheBackgroundPausesAndIsQuietUntilItComesBack) {
    // Installed before the game opens, so the recorder is in place for every volume change that
    // follows.
    RecordingAudioOutput* recorder = InstallRecordingAudioOutput();
    Play(1);
    ASSERT_FALSE(game()->gamePaused);
    // The latest master volume wins; -1 means none was recorded, which cannot be mistaken for
    // silence at 0.
    auto lastMaster = [recorder] {
        float v = -1;
        for (const auto& e : recorder->events())
            if (e.kind == RecordingAudioOutput::Kind::MasterVolume) v = e.volume;
        return v;
    };
    Device::SetInBackground(true);
    UiDriver::Frames(2);
    EXPECT_TRUE(game()->gamePaused);
    EXPECT_TRUE(GameSceneController::instance->PauseMenu->activeSelf())
        << "the pause menu, as the pause button";
    EXPECT_FLOAT_EQ(lastMaster(), 0);
    // The window stays in the background for this whole second, so a pause toggled on each frame
    // would show up here.
    UiDriver::Seconds(1);
    EXPECT_TRUE(GameSceneController::instance->PauseMenu->activeSelf())
        << "paused once, not switched back and forth";

    Device::SetInBackground(false);
    UiDriver::Frames(2);
    EXPECT_FLOAT_EQ(lastMaster(), 1) << "the sound comes back with the window";
    EXPECT_TRUE(game()->gamePaused) << "play goes on when the player says so";
    AudioOutput::Set(nullptr);
}

}  // namespace
