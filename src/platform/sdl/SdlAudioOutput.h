#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/AudioOutput.h"

struct Mix_Chunk;

// Plays the sources through SDL_mixer. Each source's own clip has a reserved channel (so a
// looping music clip restarts cleanly); one-shots take any free channel and overlap. Clips
// still rendering start as soon as they are ready.
class SdlAudioOutput : public IAudioOutput {
  public:
    // Opens the default sound device; null, after one warning in the log, when there is none.
    static std::unique_ptr<SdlAudioOutput> Open();
    // Open(), or silence when no device can be opened: never null.
    static std::unique_ptr<IAudioOutput> OpenOrSilent();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(const AudioPlayRequest& request) override;
    void Stop(uint64_t sourceId) override;
    void SetMute(uint64_t sourceId, bool muted) override;
    void SetVolume(uint64_t sourceId, float volume) override;
    void SetMasterVolume(float volume) override;
    void Update() override;
    bool waiting() const override { return !waiting_.empty(); }

    // Channels sounding now, and plays waiting for their clips (tests and diagnostics).
    int playingChannels() const;
    size_t waitingPlays() const { return waiting_.size(); }

  private:
    SdlAudioOutput() = default;
    struct Converted {
        std::vector<int16_t> pcm;  // stereo; must outlive the chunk (Mix_QuickLoad_RAW does not copy)
        Mix_Chunk* chunk = nullptr;
        AudioClipPtr clip;
        size_t converted = 0;  // samples of the clip turned into pcm so far
    };
    struct Voice {
        uint64_t source = 0;
        float volume = 1;
    };
    struct SourceState {
        bool muted = false;
        float volume = 1;
        int channel = -1;  // its reserved channel, once it played its own clip
    };

    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    void Start(const AudioPlayRequest& request, Mix_Chunk* chunk);
    int ReservedChannelOf(uint64_t sourceId);
    int FreeSharedChannel() const;
    void ApplyVolume(int channel);

    std::map<const AudioClip*, Converted> chunks_;
    std::vector<Voice> voices_;  // by channel
    std::map<uint64_t, SourceState> sources_;
    std::vector<AudioPlayRequest> waiting_;
    float master_ = 1;
};
