#pragma once
#include "platform/Component.h"

// The ears of the scene. Its static volume scales everything the game plays.
class AudioListener : public Component {
  public:
    // Master volume in [0, 1]; the audio system hands changes to the output once per frame.
    static inline float volume = 1.0f;

    // Passes a changed volume (clamped to [0, 1]; 0 while Device::InBackground()) to the output.
    // Called by the audio system.
    static void SyncToOutput();
};
