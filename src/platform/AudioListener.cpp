/*
 * Sends the clamped volume only when it differs from the last one sent; a non-finite volume counts
 * as 1.
 */
#include "platform/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/AudioOutput.h"

void AudioListener::SyncToOutput() {
    static float sent = 1.0f;
    float wanted = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    if (wanted == sent) return;
    sent = wanted;
    AudioOutput::Get().SetMasterVolume(wanted);
}
