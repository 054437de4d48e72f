/*
 * Builds an audio player and a settings panel by hand, then checks that panel icons, mute flags
 * and stored text stay in step. When the panel starts it reads the stored settings and passes them
 * to the player. Each press then flips one setting and writes it back. Preferences go to a
 * temporary folder, so a test can drop the values in memory and read what really reached the disk.
 */
#include "scenes/GameAudioSetting.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/AudioOutput.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"

namespace {
constexpr float kFrame = 1.0f / 60;

class GameAudioSettingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        AudioOutput::Set(nullptr);
        // The test's name is part of the path, so tests do not read one another's preferences; the
        // folder is emptied first in case an earlier run left files there.
        folder = std::filesystem::temp_directory_path() /
                 ("bp-audio-setting-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Files::SetPersistentDataPath(folder.string());
        // Comes after the new path is set, so values still in memory from another folder are not
        // taken for this test's settings.
        PlatformPrefs::ResetForTests();
        // The audio player of the first scene, with its two sources.
        World::BuildScope scope;
        GameObject* root = GameObject::Create("AudioClipManager");
        auto* m = root->AddComponent<AudioClipManager>();
        m->audioBg = GameObject::Create("Music", &root->transform())->AddComponent<AudioSource>();
        m->audioSfx = GameObject::Create("Sfx", &root->transform())->AddComponent<AudioSource>();
        manager = m;
    }
    void TearDown() override {
        World::Get().Reset();
        PlatformPrefs::ResetForTests();
        Files::SetPersistentDataPath("");
        std::filesystem::remove_all(folder);
    }

    // The settings panel: two images and the four sprites, started on the next frame.
    GameAudioSetting* OpenPanel() {
        GameObject* panel = GameObject::Create("Settings");
        auto* s = panel->AddComponent<GameAudioSetting>();
        s->imageSound = GameObject::Create("SoundIcon", &panel->transform())->AddComponent<Image>();
        s->imageMusic = GameObject::Create("MusicIcon", &panel->transform())->AddComponent<Image>();
        s->soundOn = Sprite::Named("ui/sound_on");
        s->soundOff = Sprite::Named("ui/sound_off");
        s->musicOn = Sprite::Named("ui/music_on");
        s->musicOff = Sprite::Named("ui/music_off");
        // The panel starts in this frame and applies the stored settings, so its images and
        // sprites must be set by now, and a test must write its preferences before calling
        // OpenPanel.
        World::Get().Frame(kFrame);
        return s;
    }
    // What a later run of the game would read from disk.
    std::string StoredOnDisk(const std::string& key) {
        // Without this the read could be answered from memory, and a press that never saved would
        // go unnoticed.
        PlatformPrefs::ResetForTests();
        return PlatformPrefs::GetString(key, "<missing>");
    }

    std::filesystem::path folder;
    AudioClipManager* manager = nullptr;
};

TEST_F(GameAudioSettingTest, MissingSoundSettingMeansOnAndOnePressTurnsItOffAndSaves) {
    GameAudioSetting* s = OpenPanel();
    EXPECT_EQ(s->imageSound->sprite, s->soundOn);
    EXPECT_FALSE(manager->audioSfx->mute);
    EXPECT_EQ(s->imageMusic->sprite, s->musicOn);
    EXPECT_FALSE(manager->audioBg->mute);

    s->SetSFXState();
    EXPECT_EQ(s->imageSound->sprite, s->soundOff);
    EXPECT_TRUE(manager->audioSfx->mute);
    EXPECT_FALSE(manager->audioBg->mute);
    EXPECT_EQ(StoredOnDisk("SOUND_STATE"), "off");

    s->SetSFXState();
    EXPECT_EQ(s->imageSound->sprite, s->soundOn);
    EXPECT_FALSE(manager->audioSfx->mute);
    EXPECT_EQ(StoredOnDisk("SOUND_STATE"), "on");
}

TEST_F(GameAudioSettingTest, AnyMusicTextButOnCountsAsOffAndAPressStoresOn) {
    // The match is exact: "On", "ON" and "on " with a trailing space all mean off, while a setting
    // that was never stored means on.
    for (const char* stored : {"off", "On", "ON", "yes", "", "on "}) {
        World::Get().Reset();
        // Run by hand for each text, so the "on" saved by the previous round is gone. The
        // fixture's own TearDown still follows the last round, so TearDown has to bear running
        // twice in a row.
        SetUp();
        PlatformPrefs::SetString("MUSIC_STATE", stored);
        GameAudioSetting* s = OpenPanel();
        EXPECT_EQ(s->imageMusic->sprite, s->musicOff) << '"' << stored << '"';
        EXPECT_TRUE(manager->audioBg->mute) << '"' << stored << '"';
        EXPECT_FALSE(manager->audioSfx->mute);
        s->SetMusicEnable(false);
        EXPECT_EQ(StoredOnDisk("MUSIC_STATE"), "on") << '"' << stored << '"';
        EXPECT_FALSE(manager->audioBg->mute);
        EXPECT_EQ(s->imageMusic->sprite, s->musicOn);
        TearDown();
    }
}

TEST_F(GameAudioSettingTest, TheStoredValueNotTheArgumentDecidesTheMusicDirection) {
    GameAudioSetting* s = OpenPanel();
    // Nothing is stored yet, which counts as on, so the press turns music off although the
    // argument is true; the next one turns it on with false.
    s->SetMusicEnable(true);
    EXPECT_TRUE(manager->audioBg->mute);
    EXPECT_EQ(s->imageMusic->sprite, s->musicOff);
    EXPECT_EQ(StoredOnDisk("MUSIC_STATE"), "off");
    s->SetMusicEnable(false);
    EXPECT_FALSE(manager->audioBg->mute);
    EXPECT_EQ(StoredOnDisk("MUSIC_STATE"), "on");
}

TEST_F(GameAudioSettingTest, EachPanelThatStartsAppliesTheStoredSettings) {
    PlatformPrefs::SetString("SOUND_STATE", "off");
    OpenPanel();
    EXPECT_TRUE(manager->audioSfx->mute);
    // Something else unmuted the source; the next settings panel mutes it again.
    manager->SetStateAudioSfx(false);
    // The first panel still exists here. The second applies the stored "off" in its own first
    // frame, without any press.
    OpenPanel();
    EXPECT_TRUE(manager->audioSfx->mute);
}

}  // namespace
