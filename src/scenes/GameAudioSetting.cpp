#include "scenes/GameAudioSetting.h"

#include <algorithm>
#include <cmath>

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
    soundState = PlatformPrefs::GetString(SOUND_STATE, ON);
    musicState = PlatformPrefs::GetString(MUSIC_STATE, ON);
    AudioClipManager* manager = Manager();
    bool soundIsOn = soundState == ON;
    Show(imageSound, soundIsOn ? soundOn : soundOff);
    if (manager) manager->SetStateAudioSfx(!soundIsOn);
    bool musicIsOn = musicState == ON;
    Show(imageMusic, musicIsOn ? musicOn : musicOff);
    if (manager) manager->SetStateAudioBg(!musicIsOn);
    ApplyVolumes(manager);
}

int GameAudioSetting::StoredVolume(const char* key) {
    const std::string text = PlatformPrefs::GetString(key, "100");
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos)
        return 100;
    return std::min(100, std::stoi(text));
}

void GameAudioSetting::SetVolume(const char* key, float percent) {
    int whole = int(std::lround(std::clamp(percent, 0.f, 100.f)));
    if (whole == StoredVolume(key) && PlatformPrefs::HasKey(key)) return;
    PlatformPrefs::SetString(key, std::to_string(whole));
    ApplyVolumes(AudioClipManager::instance);
    volumeUnsaved_ = true;
}

// A drag changes the volume every frame; the file is written once, when it ends.
void GameAudioSetting::Update() {
    if (!volumeUnsaved_ || Input::GetMouseButton(0) || Input::touchCount() > 0) return;
    volumeUnsaved_ = false;
    PlatformPrefs::Save();
}

void GameAudioSetting::OnDestroy() {
    if (volumeUnsaved_) PlatformPrefs::Save();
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
