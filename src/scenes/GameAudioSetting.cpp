#include "scenes/GameAudioSetting.h"

#include "data/ProgressStore.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "scenes/AudioClipManager.h"

namespace {
void Show(const Ref<Image>& image, const Sprite& sprite) {
    if (Image* i = image.get()) i->sprite = sprite;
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
    if (manager) manager->SetStateAudioSfx(!soundIsOn);
    bool musicIsOn = musicState == ON;
    Show(imageMusic, musicIsOn ? musicOn : musicOff);
    if (manager) manager->SetStateAudioBg(!musicIsOn);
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
    bool wasOn = ProgressStore::MusicOn();
    AudioClipManager* manager = Manager();
    Show(imageMusic, wasOn ? musicOff : musicOn);
    if (manager) manager->SetStateAudioBg(wasOn);
    ProgressStore::SetMusicOn(!wasOn);
    musicState = wasOn ? OFF : ON;
}
