/*
 * Turns the fields and calls of each source into requests to the current output, under an id of
 * its own. All sources share one list and one late-update system, which the first constructor
 * registers. The output reports nothing back, so isPlaying() works from the start time and clip
 * length kept here.
 */
#include "platform/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AudioListener.h"
#include "platform/AudioOutput.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
// Never destroyed: sources may go during static teardown.
std::vector<AudioSource*>& Sources() {
    static auto* sources = new std::vector<AudioSource*>;
    return *sources;
}
// Starts at 1, so no source gets 0, the id a request or recorded event has by default.
uint64_t gNextId = 1;
}  // namespace

AudioSource::AudioSource() : id_(gNextId++) {
    Sources().push_back(this);
    static bool registered = false;  // World::Reset keeps systems, so once per run is enough
    if (!registered) {
        registered = true;
        // The order matters: voices started by UpdateAll and the new master volume reach the
        // output before its own per-frame Update.
        World::Get().AddLateUpdateSystem("AudioSources", [](float) {
            AudioSource::UpdateAll();
            AudioListener::SyncToOutput();
            AudioOutput::Get().Update();
        });
    }
}

AudioSource::~AudioSource() {
    if (playingClip_ || pendingStart_) AudioOutput::Get().Stop(id_);
    auto& all = Sources();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

float AudioSource::EffectiveVolume(float scale) const {
    // The fallback also keeps NaN out of sentVolume_; NaN differs from itself, so SyncSettings
    // would resend it every frame. With volume 0.8, a scale of 0.5 gives 0.4 and a scale of 3
    // gives 0.8.
    float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    return v * std::clamp(scale, 0.0f, 1.0f);
}

void AudioSource::SyncSettings() {
    float v = EffectiveVolume(1.0f);
    if (mute != sentMute_) {
        sentMute_ = mute;
        AudioOutput::Get().SetMute(id_, mute);
    }
    if (v != sentVolume_) {
        sentVolume_ = v;
        AudioOutput::Get().SetVolume(id_, v);
    }
}

void AudioSource::StartNow() {
    // Cleared first, so a direct Play cancels a delayed one and UpdateAll does not start the same
    // clip again next frame.
    pendingStart_.reset();
    if (!clip) return;
    // The request below carries these values, so recording them as sent spares SyncSettings from
    // repeating them.
    sentMute_ = mute;
    sentVolume_ = EffectiveVolume(1.0f);
    playingClip_ = clip;
    // Clip and loop are remembered as they were at the start; changing the public fields later
    // does not alter what isPlaying() reports for this voice.
    playingLoop_ = loop;
    startedAt_ = Time::unscaledTime;
    AudioPlayRequest r;
    r.sourceId = id_;
    r.sourceName = gameObject() ? gameObject()->name : "";
    r.clip = clip;
    r.loop = loop;
    r.volume = sentVolume_;
    r.muted = mute;
    AudioOutput::Get().Play(r);
}

void AudioSource::Play() {
    if (!clip) {
        // Nothing assigned: the source stays as it is, like a play with nothing to play.
        return;
    }
    StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
    if (playingClip_) {
        AudioOutput::Get().Stop(id_);
        playingClip_.reset();
    }
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // Only the time is stored. StartNow reads clip when it falls due, so a clip assigned in
    // between is the one played.
    pendingStart_ = Time::unscaledTime + seconds;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Debug::LogWarning("PlayOneShot was given no clip");
        return;
    }
    AudioPlayRequest r;
    r.sourceId = id_;
    r.sourceName = gameObject() ? gameObject()->name : "";
    r.clip = oneShotClip;
    r.oneShot = true;
    r.volume = EffectiveVolume(volumeScale);
    r.muted = mute;
    AudioOutput::Get().Play(r);
}

void AudioSource::Stop() {
    pendingStart_.reset();
    playingClip_.reset();
    AudioOutput::Get().Stop(id_);
}

bool AudioSource::isPlaying() const {
    if (pendingStart_) return true;
    if (!playingClip_) return false;
    // playingClip_ stays set after the clip runs out, so the clock decides: started at 10 with a
    // length of 2, it plays until 12.
    return playingLoop_ || Time::unscaledTime < startedAt_ + playingClip_->length();
}

void AudioSource::OnDisable() {
    // A source that has played only one-shots sends no stop here, so they ring out.
    if (playingClip_ || pendingStart_) Stop();
}

void AudioSource::UpdateAll() {
    // Copy: starting a voice runs no game code, but stay safe against changes to the list.
    std::vector<AudioSource*> all = Sources();
    for (AudioSource* s : all) {
        s->SyncSettings();
        // The small margin lets a start go ahead when rounding leaves the clock just short: due at
        // 1.0, it starts at 0.9999995 instead of a frame later.
        if (s->pendingStart_ && Time::unscaledTime + 1e-6 >= *s->pendingStart_) s->StartNow();
    }
}
