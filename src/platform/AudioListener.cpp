#include "platform/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioOutput.h"
#include "platform/Device.h"

void AudioListener::SyncToOutput() {
    static float sent = 1.0f;
    float wanted = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    // A window in the background is quiet; the volume comes back with the focus.
    if (Device::InBackground()) wanted = 0.0f;
    if (wanted == sent) return;
    sent = wanted;
    AudioOutput::Get().SetMasterVolume(wanted);
}
