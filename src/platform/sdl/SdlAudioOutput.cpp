#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/Debug.h"

namespace {
constexpr int kChannels = 24;
constexpr int kReserved = 4;  // for the sources' own clips; one-shots use the rest
#ifdef __EMSCRIPTEN__
// A song is millions of samples: in the browser they are converted over a few frames (its start
// waits that long) rather than in one long frame.
constexpr size_t kConvertedPerCall = size_t(1) << 18;
#else
constexpr size_t kConvertedPerCall = SIZE_MAX;
#endif
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("No sound: the audio device cannot be opened (") + SDL_GetError() +
                          ")");
        return nullptr;
    }
    // No format changes allowed: SDL converts for the device, so our chunks are always S16 stereo.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Debug::LogWarning(std::string("No sound: the mixer cannot be opened (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput);
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kReserved);
    out->voices_.resize(kChannels);
    return out;
}

std::unique_ptr<IAudioOutput> SdlAudioOutput::OpenOrSilent() {
    if (auto out = Open()) return out;
    return std::make_unique<SilentAudioOutput>();
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClipPtr& clip) {
    if (!clip) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end() && it->second.chunk) return it->second.chunk;
    if (!clip->isReady()) return nullptr;
    const std::vector<float>& s = clip->samples();
    bool mono = clip->channels() == 1;
    if (it == chunks_.end()) {
        if (s.empty()) return nullptr;
        it = chunks_.emplace(clip.get(), Converted{}).first;
        it->second.clip = clip;
        it->second.pcm.resize(mono ? s.size() * 2 : s.size());
    }
    Converted& c = it->second;
    const size_t end =
        s.size() - c.converted > kConvertedPerCall ? c.converted + kConvertedPerCall : s.size();
    for (size_t i = c.converted; i < end; ++i) {
        // Rounded half away from zero as lround does, inline: a song is millions of samples, and
        // the library call made its first play a long frame in the browser.
        const double scaled = double(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f);
        auto v = int16_t(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
        if (mono)
            c.pcm[2 * i] = c.pcm[2 * i + 1] = v;
        else
            c.pcm[i] = v;
    }
    c.converted = end;
    if (c.converted < s.size()) return nullptr;  // the rest on the next calls
    c.chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), Uint32(c.pcm.size() * sizeof(int16_t)));
    if (!c.chunk) {
        Debug::LogWarning("Cannot load the sound \"" + clip->name() + "\": " + Mix_GetError());
        chunks_.erase(it);
        return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    // The mixer plays its own copy; the float samples would only double what a song holds.
    clip->ReleaseSamples();
    return chunk;
}

int SdlAudioOutput::ReservedChannelOf(uint64_t sourceId) {
    SourceState& st = sources_[sourceId];
    if (st.channel >= 0) return st.channel;
    for (int ch = 0; ch < kReserved; ++ch) {
        bool taken = std::any_of(sources_.begin(), sources_.end(),
                                 [&](const auto& kv) { return kv.second.channel == ch; });
        if (!taken) return st.channel = ch;
    }
    return -1;  // more sources than reserved channels: share the others
}

int SdlAudioOutput::FreeSharedChannel() const {
    for (int ch = kReserved; ch < kChannels; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

void SdlAudioOutput::ApplyVolume(int channel) {
    const Voice& v = voices_[size_t(channel)];
    auto it = sources_.find(v.source);
    bool muted = it != sources_.end() && it->second.muted;
    float level = muted ? 0.0f : std::clamp(master_ * v.volume, 0.0f, 1.0f);
    Mix_Volume(channel, int(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::Start(const AudioPlayRequest& r, Mix_Chunk* chunk) {
    SourceState& st = sources_[r.sourceId];
    st.muted = r.muted;
    if (r.oneShot && r.muted) return;  // a muted one-shot would end before anyone could unmute it
    int ch = r.oneShot ? FreeSharedChannel() : ReservedChannelOf(r.sourceId);
    if (!r.oneShot && ch < 0) ch = FreeSharedChannel();
    if (ch < 0) return;  // every channel busy: drop this sound rather than cut another
    Mix_HaltChannel(ch);
    voices_[size_t(ch)] = {r.sourceId, r.volume};
    if (!r.oneShot) st.volume = r.volume;
    ApplyVolume(ch);  // before it plays, so the first samples already have the right level
    // A looping clip may start mid-note (its tail wraps round), so its very first start
    // fades in over a few milliseconds; the loops after it are seamless.
    int started =
        r.oneShot ? Mix_PlayChannel(ch, chunk, 0) : Mix_FadeInChannel(ch, chunk, r.loop ? -1 : 0, 15);
    if (started < 0) Debug::LogWarning("Cannot play the sound \"" + r.clip->name() + "\": " + Mix_GetError());
}

void SdlAudioOutput::Play(const AudioPlayRequest& r) {
    if (!r.clip) return;
    if (!r.oneShot)
        std::erase_if(waiting_,
                      [&](const AudioPlayRequest& w) { return w.sourceId == r.sourceId && !w.oneShot; });
    if (Mix_Chunk* chunk = ChunkFor(r.clip)) {
        Start(r, chunk);
        return;
    }
    if (!r.oneShot) {
        // The source's voice changes now, even if its new clip is still being rendered.
        int ch = sources_[r.sourceId].channel;
        if (ch >= 0) Mix_HaltChannel(ch);
    }
    waiting_.push_back(r);
}

void SdlAudioOutput::Stop(uint64_t sourceId) {
    std::erase_if(waiting_, [&](const AudioPlayRequest& w) { return w.sourceId == sourceId; });
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[size_t(ch)].source == sourceId && Mix_Playing(ch)) Mix_HaltChannel(ch);
    // Give the reserved channel back: a destroyed source must not keep it for ever.
    if (auto it = sources_.find(sourceId); it != sources_.end()) it->second.channel = -1;
}

void SdlAudioOutput::SetMute(uint64_t sourceId, bool muted) {
    sources_[sourceId].muted = muted;
    for (auto& w : waiting_)
        if (w.sourceId == sourceId) w.muted = muted;
    for (int ch = 0; ch < kChannels; ++ch)
        if (voices_[size_t(ch)].source == sourceId) ApplyVolume(ch);
}

void SdlAudioOutput::SetVolume(uint64_t sourceId, float volume) {
    sources_[sourceId].volume = volume;
    for (auto& w : waiting_)
        if (w.sourceId == sourceId && !w.oneShot) w.volume = volume;
    for (int ch = 0; ch < kChannels; ++ch) {
        Voice& v = voices_[size_t(ch)];
        if (v.source == sourceId && ch == sources_[sourceId].channel) v.volume = volume;
        if (v.source == sourceId) ApplyVolume(ch);
    }
}

void SdlAudioOutput::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (int ch = 0; ch < kChannels; ++ch) ApplyVolume(ch);
}

void SdlAudioOutput::Update() {
    if (waiting_.empty()) return;
    std::vector<AudioPlayRequest> due;
    std::erase_if(waiting_, [&](const AudioPlayRequest& w) {
        if (!w.clip->isReady()) return false;
        due.push_back(w);
        return true;
    });
    for (const AudioPlayRequest& r : due) {
        if (Mix_Chunk* chunk = ChunkFor(r.clip)) {
            Start(r, chunk);
        } else if (auto it = chunks_.find(r.clip.get()); it != chunks_.end() && !it->second.chunk) {
            waiting_.push_back(r);  // still being converted
        }
    }
}

int SdlAudioOutput::playingChannels() const { return Mix_Playing(-1); }
