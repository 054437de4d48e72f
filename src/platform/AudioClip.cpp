#include "platform/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#endif

#include "platform/Debug.h"

namespace {
int CheckedChannels(const std::string& name, int channels) {
    if (channels == 1 || channels == 2) return channels;
    Debug::LogWarning("Audio clip \"" + name + "\" asks for " + std::to_string(channels) +
                      " channels; only mono and stereo are supported, using mono");
    return 1;
}

void FitLength(std::vector<float>& samples, size_t wanted) {
    samples.resize(wanted, 0.0f);
    for (float& s : samples)
        if (!std::isfinite(s)) s = 0.0f;
}

#ifdef __EMSCRIPTEN__
// In the browser each thread is a web worker that loads and instantiates the whole game: clips
// render one after another on a single worker rather than on a thread each.
std::shared_future<std::vector<float>> RenderInTurn(std::function<std::vector<float>()> work) {
    struct Turns {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<std::packaged_task<std::vector<float>()>> queue;
        bool started = false;
    };
    static Turns* turns = new Turns();  // its worker outlives every clip
    std::packaged_task<std::vector<float>()> task(std::move(work));
    auto future = task.get_future().share();
    std::lock_guard lock(turns->mutex);
    turns->queue.push_back(std::move(task));
    if (!turns->started) {
        turns->started = true;
        std::thread([] {
            std::unique_lock held(turns->mutex);
            for (;;) {
                turns->wake.wait(held, [] { return !turns->queue.empty(); });
                auto next = std::move(turns->queue.front());
                turns->queue.pop_front();
                held.unlock();
                next();
                held.lock();
            }
        }).detach();
    }
    turns->wake.notify_one();
    return future;
}
#endif
}  // namespace

// Members initialise in declaration order, so name_ already holds the text when CheckedChannels
// reads it.
AudioClip::AudioClip(std::string name, int channels, size_t frames)
    : name_(std::move(name)), channels_(CheckedChannels(name_, channels)), frames_(frames) {}

AudioClip::~AudioClip() {
    // Uses wait() and not get(), which would rethrow a failed render inside the destructor.
    if (pending_.valid()) pending_.wait();
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels,
                                                  std::vector<float> samples) {
    int ch = CheckedChannels(name, channels);
    // Integer division drops an incomplete last frame: 5 stereo samples make 2 frames, and
    // FitLength then cuts the data to 4.
    size_t frames = samples.size() / size_t(ch);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), ch, frames));
    FitLength(samples, frames * size_t(ch));
    clip->samples_ = std::move(samples);
    clip->ready_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromPcm16(std::string name, int channels,
                                                const std::vector<int16_t>& pcm) {
    std::vector<float> samples(pcm.size());
    std::transform(pcm.begin(), pcm.end(), samples.begin(), [](int16_t v) { return float(v) / 32768.0f; });
    return FromSamples(std::move(name), channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::RenderAsync(std::string name, int channels, size_t frames,
                                                  std::function<std::vector<float>()> render) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frames));
    clip->StartWorker(std::move(render));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::RenderOnFirstUse(std::string name, int channels, size_t frames,
                                                       std::function<std::vector<float>()> render) {
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), channels, frames));
    clip->deferred_ = render ? std::move(render) : [] { return std::vector<float>{}; };
    clip->startsOnFirstUse_ = true;
    return clip;
}

void AudioClip::StartWorker(std::function<std::vector<float>()> render) const {
    size_t wanted = frames_ * size_t(channels_);
    // std::async's future joins the worker when the last copy goes, so the thread never outlives the clip.
    auto work = [render = std::move(render), wanted] {
        std::vector<float> out = render ? render() : std::vector<float>{};
        FitLength(out, wanted);
        return out;
    };
#ifdef __EMSCRIPTEN__
    pending_ = RenderInTurn(std::move(work));
#else
    pending_ = std::async(std::launch::async, std::move(work)).share();
#endif
}

void AudioClip::StartIfDeferred() const {
    if (!startsOnFirstUse_) return;
    // Concurrent first callers block here until pending_ has been assigned, so they can read it
    // afterwards.
    std::call_once(deferredStart_, [this] {
        StartWorker(std::move(deferred_));
        deferred_ = nullptr;
    });
}

bool AudioClip::isReady() const {
    if (ready_) return true;
    StartIfDeferred();
    // A zero wait only polls, so this never blocks on the rendering itself.
    return pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const std::vector<float>& AudioClip::samples() const {
    StartIfDeferred();
    if (pending_.valid()) return pending_.get();
    return samples_;
}

void AudioClip::ReleaseSamples() const {
    if (!isReady()) return;  // a worker still rendering keeps its samples
    pending_ = {};
    std::vector<float>().swap(samples_);
    ready_ = true;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    const std::vector<float>& in = samples();
    std::vector<int16_t> out(in.size());
    // Clamping first keeps the product within int16_t. FromPcm16 divides by 32768 while this
    // multiplies by 32767, so 16384 comes back as 16384 but -32768 as -32767.
    std::transform(in.begin(), in.end(), out.begin(),
                   [](float s) { return int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    return out;
}
