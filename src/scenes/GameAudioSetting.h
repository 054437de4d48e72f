#pragma once
#include <string>

#include "data/ProgressStore.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

// The settings panel's sound and music switches and volumes. The switches live in the
// platform's key-value store as "on"/"off" (a missing key is on, any other text is off), the
// volumes as whole percents "0" to "100" (missing or unreadable: 100).
class GameAudioSetting : public Component {
  public:
    static constexpr const char* ON = "on";
    static constexpr const char* OFF = "off";
    static constexpr const char* SOUND_STATE = ProgressStore::SOUND;
    static constexpr const char* MUSIC_STATE = ProgressStore::MUSIC;
    static constexpr const char* SOUND_VOLUME = ProgressStore::SOUND_VOLUME;
    static constexpr const char* MUSIC_VOLUME = ProgressStore::MUSIC_VOLUME;

    // A stored volume in percent, 0 to 100.
    static int StoredVolume(const char* key);
    // Slider handler: stores and applies a volume (percent); it is saved once the pointer lets go.
    void SetVolume(const char* key, float percent);

    Ref<Image> imageSound;
    Ref<Image> imageMusic;
    Sprite soundOn;
    Sprite soundOff;
    Sprite musicOn;
    Sprite musicOff;

    // Button handlers: each flips its setting, applies it and saves at once.
    void SetSFXState();
    // The stored value decides the direction; the argument is not used.
    void SetMusicEnable(bool enable);

    const std::string& currentSoundState() const { return soundState; }
    const std::string& currentMusicState() const { return musicState; }

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    std::string soundState;
    std::string musicState;
    bool volumeUnsaved_ = false;
};
