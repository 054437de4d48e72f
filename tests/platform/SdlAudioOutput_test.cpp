/*
 * Plays generated clips through SdlAudioOutput and checks how many mixer channels are busy or
 * waiting after each step. The SDL driver is chosen through an environment variable, so a
 * DriverScope must exist before the output is opened. Clips last long enough to be still sounding
 * when their channels are counted.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>

#include "platform/Debug.h"

namespace {
// Makes a quiet mono ramp that repeats every 100 samples. At 44100 samples per second, 5 seconds
// need 220500 values.
AudioClipPtr Tone(const std::string& name, float seconds) {
    std::vector<float> s(size_t(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.1f * float(i % 100) / 100.0f;
    return AudioClip::FromSamples(name, 1, std::move(s));
}

AudioPlayRequest Request(uint64_t source, AudioClipPtr clip, bool oneShot, bool loop = false) {
    AudioPlayRequest r;
    r.sourceId = source;
    r.clip = std::move(clip);
    r.oneShot = oneShot;
    r.loop = loop;
    return r;
}

// Sets the audio driver for one test and puts the old value back.
class DriverScope {
  public:
    // The old value is copied before setenv, since the pointer from getenv may not stay valid once
    // the variable changes.
    explicit DriverScope(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        had_ = old != nullptr;
        if (had_) saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // A variable that was absent is removed again, because an empty value is not the same as an
    // unset one.
    ~DriverScope() {
        if (had_)
            setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    bool had_ = false;
    std::string saved_;
};

// The dummy driver: a real mixer without a sound card.
class SdlAudioOutputTest : public ::testing::Test {
    DriverScope driver_{"dummy"};
};

// One loop and two one-shots of source 2 take three channels, and stopping source 2 ends both of
// its one-shots but leaves the loop. A muted request takes no channel.
TEST_F(SdlAudioOutputTest, PlaysOverlappingOneShotsAndStopsASourceOnly) {
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    out->Play(Request(1, Tone("music", 5), false, true));
    out->Play(Request(2, Tone("pop", 2), true));
    out->Play(Request(2, Tone("pop", 2), true));
    EXPECT_EQ(out->playingChannels(), 3);
    out->Stop(2);
    EXPECT_EQ(out->playingChannels(), 1);
    // A new play of the source's own clip replaces its voice.
    out->Play(Request(1, Tone("music2", 5), false, true));
    EXPECT_EQ(out->playingChannels(), 1);
    auto muted = Request(2, Tone("quiet", 1), true);
    muted.muted = true;
    out->Play(muted);
    EXPECT_EQ(out->playingChannels(), 1);
}

// Twelve sources each start and stop a loop before the count. The expected 21 is one loop plus
// twenty one-shots, which fails if stopped sources keep channels reserved.
TEST_F(SdlAudioOutputTest, StoppedSourcesGiveTheirChannelsBackToLaterSources) {
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    auto clip = Tone("loop", 5);
    for (uint64_t source = 1; source <= 12; ++source) {
        out->Play(Request(source, clip, false, true));
        out->Stop(source);  // as a destroyed source does
    }
    // Twenty one-shots still find a free channel each beside one looping source.
    out->Play(Request(100, clip, false, true));
    for (int i = 0; i < 20; ++i) out->Play(Request(200, clip, true));
    EXPECT_EQ(out->playingChannels(), 21);
}

// The gate holds the render back, so the first Update is certain to find the clip unfinished and
// keep the play waiting.
TEST_F(SdlAudioOutputTest, AClipStillRenderingStartsWhenReady) {
    auto out = SdlAudioOutput::Open();
    ASSERT_NE(out, nullptr);
    std::promise<void> go;
    auto gate = go.get_future().share();
    auto song = AudioClip::RenderAsync("song", 2, 44100, [gate] {
        gate.wait();
        return std::vector<float>(88200, 0.05f);
    });
    out->Play(Request(1, song, false, true));
    out->Update();
    EXPECT_EQ(out->playingChannels(), 0);
    EXPECT_EQ(out->waitingPlays(), 1u);
    go.set_value();
    // Asking for the samples first ensures that the render has finished, so the next Update can
    // start the clip.
    song->samples();
    out->Update();
    EXPECT_EQ(out->waitingPlays(), 0u);
    EXPECT_EQ(out->playingChannels(), 1);
}

TEST(SdlAudioOutput, WithoutADeviceItWarnsOnceAndFallsBackToSilence) {
    DriverScope driver("no_such_driver");
    Debug::Capture log;
    EXPECT_EQ(SdlAudioOutput::Open(), nullptr);
    // Counted before OpenOrSilent runs, so only the first attempt's warning is included.
    EXPECT_EQ(log.count(Debug::Level::Warning), 1u);
    auto fallback = SdlAudioOutput::OpenOrSilent();
    ASSERT_NE(fallback, nullptr);
    fallback->Play(Request(1, Tone("x", 0.1f), true));  // silently nothing
}

}  // namespace
