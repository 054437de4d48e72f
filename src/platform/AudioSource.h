#pragma once
#include <cstdint>
#include <optional>

#include "platform/AudioClip.h"
#include "platform/Component.h"

// Plays clips for its object. Its own clip (Play, PlayDelayed) has one voice that a new play
// restarts; PlayOneShot overlaps whatever else the source plays. A muted source goes on
// playing unheard. Audio runs on unscaled time.
class AudioSource : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;  // [0, 1]

    // Starts the source's own clip from its beginning; nothing without a clip.
    void Play();
    // Stops the current voice now and starts the clip after the given seconds.
    void PlayDelayed(float seconds);
    // Plays the clip once on top of everything the source plays.
    void PlayOneShot(const AudioClipPtr& oneShotClip, float volumeScale = 1.0f);
    // Stops the source's clip, a pending delayed start and its one-shots.
    void Stop();
    // True from a play of the source's own clip until it ends (never, when looping) or stops.
    bool isPlaying() const;

    uint64_t sourceId() const { return id_; }
    // Starts due delayed plays and passes mute and volume changes on. Run once per frame.
    static void UpdateAll();

  protected:
    void OnDisable() override;

  private:
    void StartNow();
    void SyncSettings();
    float EffectiveVolume(float scale) const;

    uint64_t id_;
    std::optional<double> pendingStart_;  // unscaled time of a delayed start
    AudioClipPtr playingClip_;
    double startedAt_ = 0;
    bool playingLoop_ = false;
    bool sentMute_ = false;
    float sentVolume_ = 1.0f;
};
