#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A piece of sound at 44100 Hz, mono or stereo, kept as interleaved float samples in [-1, 1].
// A clip can be made from ready samples or rendered on a worker thread: its name, channel
// count and length are known at once, its samples once the worker is done.
class AudioClip {
  public:
    static constexpr int kFrequency = 44100;

    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, std::vector<float> samples);
    static std::shared_ptr<AudioClip> FromPcm16(std::string name, int channels,
                                                const std::vector<int16_t>& pcm);
    // Starts render() on a worker thread. It must return channels * frames samples; a
    // shorter or longer result is padded with silence or cut.
    static std::shared_ptr<AudioClip> RenderAsync(std::string name, int channels, size_t frames,
                                                  std::function<std::vector<float>()> render);
    // Like RenderAsync, but the worker starts only when the samples are first asked for
    // (isReady or samples): a long song that is never played costs nothing.
    static std::shared_ptr<AudioClip> RenderOnFirstUse(std::string name, int channels, size_t frames,
                                                       std::function<std::vector<float>()> render);

    // The destructor waits for a worker that is still rendering.
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kFrequency; }
    size_t samplesPerChannel() const { return frames_; }
    float length() const { return float(double(frames_) / kFrequency); }

    // True when the samples can be read without waiting.
    bool isReady() const;
    // The interleaved samples; waits for the worker when they are not rendered yet.
    const std::vector<float>& samples() const;
    // The samples as 16-bit PCM, interleaved as stored.
    std::vector<int16_t> ToPcm16() const;
    // A player that keeps the samples in its own form lets these go (a song's are megabytes):
    // samples() is empty from then on; the clip stays ready.
    void ReleaseSamples() const;

  private:
    AudioClip(std::string name, int channels, size_t frames);
    void StartWorker(std::function<std::vector<float>()> render) const;
    void StartIfDeferred() const;

    std::string name_;
    int channels_ = 1;
    size_t frames_ = 0;
    mutable std::shared_future<std::vector<float>> pending_;
    mutable std::function<std::vector<float>()> deferred_;
    mutable std::once_flag deferredStart_;
    bool startsOnFirstUse_ = false;  // set at creation, read-only afterwards
    mutable std::vector<float> samples_;
    mutable bool ready_ = false;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;
