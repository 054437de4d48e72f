/*
 * Checks what AudioSource passes to the audio output, using a recorder that logs events instead of
 * playing sound. Calls such as Play and Stop are logged at once, while delayed starts and changed
 * mute or volume settings go out as World::Frame runs. The AudioClip tests at the end need no
 * world: they cover sample layout, PCM conversion and rendering on a worker thread.
 */
#include "platform/AudioSource.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/AudioListener.h"
#include "platform/AudioOutput.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr float kFrame = 1.0f / 60;
using Kind = RecordingAudioOutput::Kind;

AudioClipPtr Clip(const std::string& name, float seconds, int channels = 1) {
    // The samples are silent, as these tests look at names and lengths. Their number is per
    // channel times channels: 0.5 s in mono is 22050.
    return AudioClip::FromSamples(name, channels,
                                  std::vector<float>(size_t(seconds * 44100) * size_t(channels)));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        recorder = InstallRecordingAudioOutput();
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        World::Get().Reset();
        // The master volume is a static and would carry over into later tests.
        AudioListener::volume = 1;
        World::Get().Frame(kFrame);  // hand the restored volume on before the recorder goes
        AudioOutput::Set(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
    // Borrowed from the installed output, so it must not be used after TearDown sets the output to
    // null.
    RecordingAudioOutput* recorder = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayStartsTheOwnClipAndOneShotsOverlap) {
    source->clip = Clip("theme", 2);
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("pop", 0.1f), 0.5f);
    // Playing again while the clip is still running is passed on as a new start, hence three
    // plays.
    source->Play();
    auto plays = recorder->plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].clipName, "theme");
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_TRUE(plays[0].loop);
    EXPECT_EQ(plays[0].sourceName, "Speaker");
    EXPECT_EQ(plays[0].sourceId, source->sourceId());
    EXPECT_EQ(plays[1].clipName, "pop");
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_FALSE(plays[2].oneShot);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothing) {
    source->Play();
    EXPECT_TRUE(recorder->events().empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayStartsAfterItsDelay) {
    source->clip = Clip("later", 5);
    // Moves the clock off its starting point, so the delay is shown to count from the call.
    Frames(3);
    double asked = Time::unscaledTime;
    source->PlayDelayed(1.0f);
    // A start that is still pending already counts as playing.
    EXPECT_TRUE(source->isPlaying());
    Frames(59);
    EXPECT_TRUE(recorder->plays().empty());
    Frames(1);
    auto plays = recorder->plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NEAR(plays[0].time - asked, 1.0, 1e-3);
}

TEST_F(AudioSourceTest, StopEndsPlayAndCancelsADelayedStart) {
    source->clip = Clip("x", 5);
    source->PlayDelayed(0.5f);
    source->Stop();
    // One second, well past the cancelled start at 0.5 s.
    Frames(60);
    EXPECT_TRUE(recorder->plays().empty());
    EXPECT_FALSE(source->isPlaying());
    ASSERT_FALSE(recorder->events().empty());
    EXPECT_EQ(recorder->events().back().kind, Kind::Stop);
}

TEST_F(AudioSourceTest, DelayedPlayStopsTheVoiceThatWasPlaying) {
    source->clip = Clip("menu", 5);
    source->Play();
    source->clip = Clip("game", 5);
    source->PlayDelayed(1.0f);
    // No frame has run: the old voice stops when the delayed play is requested, not when the new
    // clip starts.
    ASSERT_EQ(recorder->events().size(), 2u);
    EXPECT_EQ(recorder->events()[1].kind, Kind::Stop);
}

TEST_F(AudioSourceTest, ANonLoopingClipStopsPlayingAtItsEnd) {
    source->clip = Clip("short", 0.5f);
    source->Play();
    // 29 frames are 0.483 s, just short of the 0.5 s clip; two more make 0.517 s.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(2);
    EXPECT_FALSE(source->isPlaying());
    source->loop = true;
    source->Play();
    // Two seconds are four lengths of the clip, so without the loop flag it would have ended.
    Frames(120);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, MuteAndVolumeReachTheOutputAndLaterPlays) {
    source->clip = Clip("a", 1);
    source->mute = true;
    source->volume = 0.25f;
    // Settings are compared and passed on during a frame, even for a source that is not playing.
    // The one-shot must come after it to give the order mute, volume, play.
    Frames(1);
    source->PlayOneShot(Clip("b", 0.1f));
    // Bound by reference so that events from the later frames show in the size check below.
    const auto& ev = recorder->events();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].kind, Kind::Mute);
    EXPECT_TRUE(ev[0].muted);
    EXPECT_EQ(ev[1].kind, Kind::Volume);
    EXPECT_FLOAT_EQ(ev[1].volume, 0.25f);
    EXPECT_TRUE(ev[2].muted);
    EXPECT_FLOAT_EQ(ev[2].volume, 0.25f);
    Frames(3);
    EXPECT_EQ(ev.size(), 3u);  // only changes are passed on
}

TEST_F(AudioSourceTest, MasterVolumeIsHandedOnOnce) {
    AudioListener::volume = 0.4f;
    Frames(3);
    auto count = std::count_if(recorder->events().begin(), recorder->events().end(),
                               [](const auto& e) { return e.kind == Kind::MasterVolume; });
    EXPECT_EQ(count, 1);
    EXPECT_FLOAT_EQ(recorder->events().back().volume, 0.4f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectStopsTheSource) {
    source->clip = Clip("a", 5);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder->events().back().kind, Kind::Stop);
    source->gameObject()->SetActive(true);
    source->Play();
    // Drops the Stop logged by SetActive(false), so the one found below must come from Destroy.
    recorder->clear();
    Destroy(source->gameObject());
    Frames(1);
    ASSERT_FALSE(recorder->events().empty());
    EXPECT_EQ(recorder->events().back().kind, Kind::Stop);
}

TEST(AudioClip, ClipsKeepTheirShapeAndConvertToPcm) {
    auto stereo = AudioClip::FromSamples("s", 2, {0.5f, -0.5f, 2.0f, -2.0f, 0.1f});  // odd sample dropped
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->samplesPerChannel(), 2u);
    // Values beyond full scale are clamped to 32767 on both sides, so -2 gives -32767. Reading PCM
    // divides by 32768 instead: 16384 becomes 0.5 and -32768 becomes -1.
    EXPECT_EQ(stereo->ToPcm16(), (std::vector<int16_t>{16384, -16384, 32767, -32767}));
    auto pcm = AudioClip::FromPcm16("p", 1, {0, 16384, -32768});
    EXPECT_EQ(pcm->samples(), (std::vector<float>{0, 0.5f, -1}));
    EXPECT_NEAR(AudioClip::FromSamples("l", 1, std::vector<float>(22050))->length(), 0.5f, 1e-6f);
}

TEST(AudioClip, AClipRenderedOnAWorkerIsReadyWithItsLengthKnownAtOnce) {
    std::promise<void> go;
    // The worker blocks on this gate, so the clip is certain to be unfinished when isReady() is
    // checked. A shared future can be copied into the render function.
    auto gate = go.get_future().share();
    auto clip = AudioClip::RenderAsync("song", 2, 1000, [gate] {
        gate.wait();
        return std::vector<float>(10, 0.25f);  // too short: padded with silence
    });
    EXPECT_EQ(clip->samplesPerChannel(), 1000u);
    EXPECT_FALSE(clip->isReady());
    // Has to come before samples(), which needs the finished render and would otherwise wait
    // forever.
    go.set_value();
    const auto& s = clip->samples();
    EXPECT_TRUE(clip->isReady());
    // 1000 samples for each of 2 channels. The render gave 10, so index 9 is its last value and
    // index 10 the first of the padding.
    ASSERT_EQ(s.size(), 2000u);
    EXPECT_EQ(s[9], 0.25f);
    EXPECT_EQ(s[10], 0.0f);
}

}  // namespace
