/*
 * Keeps the stored sound and music settings, the switch pictures and the audio player in step.
 * Start brings the pictures and the player to the stored state, and each button handler flips its
 * switch from the stored value. Volume changes are applied at once but saved later, through a flag
 * that SetVolume raises and Update or OnDestroy acts on.
 */
#include "scenes/GameAudioSetting.h"

#include <algorithm>
#include <cmath>

#include "data/ProgressStore.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "scenes/AudioClipManager.h"

namespace {
void Show(const Ref<Image>& image, const Sprite& sprite) {
    if (Image* i = image.get()) i->sprite = sprite;
}

void ApplyVolumes(AudioClipManager* manager) {
    if (manager)
        manager->SetVolumes(GameAudioSetting::StoredVolume(GameAudioSetting::SOUND_VOLUME) / 100.f,
                            GameAudioSetting::StoredVolume(GameAudioSetting::MUSIC_VOLUME) / 100.f);
}

AudioClipManager* Manager() {
    if (!AudioClipManager::instance)
        Debug::LogWarning("No audio player: the sound setting is stored but not applied");
    return AudioClipManager::instance;
}
}  // namespace

void GameAudioSetting::Start() {
    soundState = ProgressStore::SoundOn() ? ON : OFF;
    musicState = ProgressStore::MusicOn() ? ON : OFF;
    AudioClipManager* manager = Manager();
    bool soundIsOn = soundState == ON;
    Show(imageSound, soundIsOn ? soundOn : soundOff);
    // The player takes true for off, hence the negation; the button handlers pass wasOn for the
    // same reason.
    if (manager) manager->SetStateAudioSfx(!soundIsOn);
    bool musicIsOn = musicState == ON;
    Show(imageMusic, musicIsOn ? musicOn : musicOff);
    if (manager) manager->SetStateAudioBg(!musicIsOn);
    ApplyVolumes(manager);
}

int GameAudioSetting::StoredVolume(const char* key) { return ProgressStore::Volume(key); }

void GameAudioSetting::SetVolume(const char* key, float percent) {
    int whole = int(std::lround(std::clamp(percent, 0.f, 100.f)));
    // A missing key reads as 100, so without HasKey a first choice of 100 would not be stored.
    // Rounding comes first: 49.6 after a stored 50 changes nothing.
    if (whole == StoredVolume(key) && PlatformPrefs::HasKey(key)) return;
    ProgressStore::SetVolume(key, whole);
    // Manager() would log its warning at every step of a drag when there is no player.
    ApplyVolumes(AudioClipManager::instance);
    volumeUnsaved_ = true;
}

// A drag changes the volume every frame; the file is written once, when it ends.
void GameAudioSetting::Update() {
    if (!volumeUnsaved_ || Input::GetMouseButton(0) || Input::touchCount() > 0) return;
    volumeUnsaved_ = false;
    ProgressStore::SaveSettings();
}

void GameAudioSetting::OnDestroy() {
    // The component can go mid-drag, before Update has seen the release.
    if (volumeUnsaved_) ProgressStore::SaveSettings();
}

void GameAudioSetting::SetSFXState() {
    bool wasOn = ProgressStore::SoundOn();
    AudioClipManager* manager = Manager();
    Show(imageSound, wasOn ? soundOff : soundOn);
    if (manager) manager->SetStateAudioSfx(wasOn);
    ProgressStore::SetSoundOn(!wasOn);
    soundState = wasOn ? OFF : ON;
}

void GameAudioSetting::SetMusicEnable(bool) {
    // Read before SetMusicOn overwrites it, as every step below works from the old value.
    bool wasOn = ProgressStore::MusicOn();
    AudioClipManager* manager = Manager();
    Show(imageMusic, wasOn ? musicOff : musicOn);
    if (manager) manager->SetStateAudioBg(wasOn);
    ProgressStore::SetMusicOn(!wasOn);
    musicState = wasOn ? OFF : ON;
}
