/*
 * Applies the stored sound and music choices to the icons and the audio player, and flips them on
 * request. Start pushes the stored state out without writing it; each handler reads the store
 * again, switches icon and player, then stores the opposite value. Without a player, icons and
 * store still change.
 */
#include "scenes/GameAudioSetting.h"

#include "platform/Debug.h"
#include "platform/Device.h"
#include "scenes/AudioClipManager.h"

namespace {
// An unset image is skipped, so a switch works without its icon.
void Show(const Ref<Image>& image, const Sprite& sprite) {
    if (Image* i = image.get()) i->sprite = sprite;
}

// Can return null after logging the warning, so callers check the result.
AudioClipManager* Manager() {
    if (!AudioClipManager::instance)
        Debug::LogWarning("No audio player: the sound setting is stored but not applied");
    return AudioClipManager::instance;
}
}  // namespace

void GameAudioSetting::Start() {
    soundState = PlatformPrefs::GetString(SOUND_STATE, ON);
    musicState = PlatformPrefs::GetString(MUSIC_STATE, ON);
    AudioClipManager* manager = Manager();
    bool soundIsOn = soundState == ON;
    Show(imageSound, soundIsOn ? soundOn : soundOff);
    // The player's flag is inverted: "on" passes false, "off" passes true.
    if (manager) manager->SetStateAudioSfx(!soundIsOn);
    bool musicIsOn = musicState == ON;
    Show(imageMusic, musicIsOn ? musicOn : musicOff);
    if (manager) manager->SetStateAudioBg(!musicIsOn);
}

void GameAudioSetting::SetSFXState() {
    soundState = PlatformPrefs::GetString(SOUND_STATE, ON);
    AudioClipManager* manager = Manager();
    if (soundState == ON) {
        Show(imageSound, soundOff);
        if (manager) manager->SetStateAudioSfx(true);
        PlatformPrefs::SetString(SOUND_STATE, OFF);
    } else {
        Show(imageSound, soundOn);
        if (manager) manager->SetStateAudioSfx(false);
        PlatformPrefs::SetString(SOUND_STATE, ON);
    }
    PlatformPrefs::Save();
}

void GameAudioSetting::SetMusicEnable(bool) {
    musicState = PlatformPrefs::GetString(MUSIC_STATE, ON);
    AudioClipManager* manager = Manager();
    // With "off" stored, the else branch runs: the player gets false and "on" is saved.
    if (musicState == ON) {
        Show(imageMusic, musicOff);
        if (manager) manager->SetStateAudioBg(true);
        PlatformPrefs::SetString(MUSIC_STATE, OFF);
    } else {
        Show(imageMusic, musicOn);
        if (manager) manager->SetStateAudioBg(false);
        PlatformPrefs::SetString(MUSIC_STATE, ON);
    }
    PlatformPrefs::Save();
}
