#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

// What a source asks the sound device to do. The source's own clip has one voice per source
// (a new Play replaces it); one-shots overlap everything.
struct AudioPlayRequest {
    uint64_t sourceId = 0;
    std::string sourceName;
    AudioClipPtr clip;
    bool oneShot = false;
    bool loop = false;
    float volume = 1;  // the source's volume times the one-shot's scale; master volume not included
    bool muted = false;
};

// The sound device the audio sources talk to. The app installs one; without one, sound is silent.
class IAudioOutput {
  public:
    virtual ~IAudioOutput() = default;
    virtual void Play(const AudioPlayRequest& request) = 0;
    // Stops everything the source plays, its one-shots included.
    virtual void Stop(uint64_t sourceId) = 0;
    // A muted source keeps playing unheard, so unmuting resumes where it is.
    virtual void SetMute(uint64_t sourceId, bool muted) = 0;
    virtual void SetVolume(uint64_t sourceId, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Once per frame on the main thread (start voices whose clips became ready, and so on).
    virtual void Update() {}
    // Plays still waiting for their clips, which Update starts (or prepares a step at a time).
    virtual bool waiting() const { return false; }
};

namespace AudioOutput {
// Installs the output; null installs silence. The previous output is destroyed.
void Set(std::unique_ptr<IAudioOutput> output);
IAudioOutput& Get();
}  // namespace AudioOutput

// Plays nothing; used when no device could be opened.
class SilentAudioOutput : public IAudioOutput {
  public:
    void Play(const AudioPlayRequest&) override {}
    void Stop(uint64_t) override {}
    void SetMute(uint64_t, bool) override {}
    void SetVolume(uint64_t, float) override {}
    void SetMasterVolume(float) override {}
};

// Headless output: remembers the requests with the time they were made, for tests and logs.
// A long run keeps only the most recent ones (at least KEPT_EVENTS), so its memory stays bounded.
class RecordingAudioOutput : public IAudioOutput {
  public:
    static constexpr size_t KEPT_EVENTS = 4096;
    static constexpr size_t KEPT_SOURCE_NAMES = 256;

    enum class Kind { Play, Stop, Mute, Volume, MasterVolume };
    struct Event {
        Kind kind = Kind::Play;
        double time = 0;      // Time::unscaledTime (audio's clock) when the request reached the output
        double gameTime = 0;  // Time::time then
        uint64_t frame = 0;
        uint64_t sourceId = 0;
        std::string sourceName;
        std::string clipName;  // for Play
        bool oneShot = false;  // for Play
        bool loop = false;     // for Play
        bool muted = false;    // for Play and Mute
        float volume = 1;      // for Play, Volume and MasterVolume
    };

    void Play(const AudioPlayRequest& request) override;
    void Stop(uint64_t sourceId) override;
    void SetMute(uint64_t sourceId, bool muted) override;
    void SetVolume(uint64_t sourceId, float volume) override;
    void SetMasterVolume(float volume) override;

    // In the order they were made; the oldest of a long run are gone (see forgotten()).
    const std::vector<Event>& events() const { return events_; }
    void clear() { events_.clear(); }
    // Events dropped so far to keep the record bounded.
    size_t forgotten() const { return forgotten_; }
    // The plays recorded, optionally only those of one clip.
    std::vector<Event> plays(const std::string& clipName = "") const;

  private:
    void Add(Event e);
    void RememberName(uint64_t sourceId, const std::string& name);
    std::vector<Event> events_;
    size_t forgotten_ = 0;
    // Names of the sources that played, newest last; every scene makes new sources.
    std::vector<std::pair<uint64_t, std::string>> names_;
};

// Installs a fresh recorder as the output and returns it (owned by the output slot).
RecordingAudioOutput* InstallRecordingAudioOutput();
