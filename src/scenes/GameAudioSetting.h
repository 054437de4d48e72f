#pragma once
#include <string>

#include "data/ProgressStore.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

// The settings panel's sound and music switches. The choice lives in the platform's
// key-value store as "on"/"off"; a missing key is on, any other text is off.
class GameAudioSetting : public Component {
  public:
    static constexpr const char* ON = "on";
    static constexpr const char* OFF = "off";
    static constexpr const char* SOUND_STATE = ProgressStore::SOUND;
    static constexpr const char* MUSIC_STATE = ProgressStore::MUSIC;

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

  private:
    std::string soundState;
    std::string musicState;
};
