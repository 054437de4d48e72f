#include "AppAudio.h"

#include "platform/AudioOutput.h"
#include "platform/sdl/SdlAudioOutput.h"

AppAudio::AppAudio(bool headless) {
    if (headless) {
        AudioOutput::Set(std::make_unique<RecordingAudioOutput>());
    } else {
        AudioOutput::Set(SdlAudioOutput::OpenOrSilent());
    }
}

// The output goes before SDL shuts down, so no voice outlives its device.
AppAudio::~AppAudio() { AudioOutput::Set(nullptr); }
