/*
 * Checks a synthesizer by measuring what it renders instead of comparing it with stored audio:
 * pitch by counting zero crossings, loudness by the peak, and repeatability by rendering twice.
 * Small helpers build plain one-layer recipes that the tests then alter, and a short two-track
 * song serves the looping and repeating tests. Note text is parsed into timed notes with warnings
 * for its faults, whereas the faults of a whole song are returned as a list and rendering it logs
 * nothing. Effects are treated as one channel, songs as interleaved stereo.
 */
#include "platform/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Debug.h"

namespace {
using namespace Synth;

// Upward zero crossings per second: the pitch of a plain tone.
float CrossingsPerSecond(const std::vector<float>& s, size_t from, size_t to) {
    // Needs from < to <= s.size(), as neither is checked. One crossing more or less at the edges
    // of the window shifts the result by kSampleRate / (to - from), so the tolerances in the tests
    // depend on the window's length.
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return float(crossings) * float(kSampleRate) / float(to - from);
}

EffectRecipe Fx(std::string name, std::vector<Layer> layers, float peak, Echo echo = {}) {
    return {std::move(name), std::move(layers), peak, echo};
}

// Equal start and end pitches mean no sweep, and a full sustain level with 10 ms edges keeps the
// middle of the tone steady enough to measure.
Layer Tone(Wave wave, float hz, float seconds) {
    Layer l;
    l.wave = wave;
    l.startHz = l.endHz = hz;
    l.gate = seconds;
    l.env = {0.01f, 0.0f, 1.0f, 0.01f};
    l.gain = 0.5f;
    return l;
}

TEST(Synth, EveryWaveSoundsAtItsPitch) {
    for (Wave w : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        auto s = RenderEffect(Fx("tone", {Tone(w, 441, 0.5f)}, 0.8f));
        EXPECT_NEAR(CrossingsPerSecond(s, 2000, 20000), 441, 6) << int(w);
    }
}

TEST(Synth, PitchSweepRisesFromStartToEnd) {
    Layer l = Tone(Wave::Sine, 200, 0.6f);
    l.endHz = 800;
    l.sweepTime = 0.3f;  // then holds at 800 Hz
    auto s = RenderEffect(Fx("sweep", {l}, 0.8f));
    // The mean pitch of the first third of a 200 to 800 Hz exponential glide is about 254 Hz.
    EXPECT_NEAR(CrossingsPerSecond(s, 0, 4410), 254, 15);
    // At 44100 samples a second this window is 0.40 to 0.55 s: after the 0.3 s glide and before
    // the gate closes at 0.6 s. One cycle in 0.15 s is worth about 6.7 Hz, hence the tolerance of
    // 12.
    EXPECT_NEAR(CrossingsPerSecond(s, 17640, 24255), 800, 12);
}

TEST(Synth, LowPassDarkensNoiseAndHighPassBrightensIt) {
    Layer noise = Tone(Wave::Noise, 0, 0.5f);
    Layer low = noise, high = noise;
    low.filter = {FilterType::LowPass, 500, 500, 0.707f};
    high.filter = {FilterType::HighPass, 6000, 6000, 0.707f};
    // Noise has no pitch, so the crossing rate stands for brightness here: without high
    // frequencies the signal changes sign less often.
    float raw = CrossingsPerSecond(RenderEffect(Fx("n", {noise}, 0.8f)), 1000, 20000);
    float dark = CrossingsPerSecond(RenderEffect(Fx("l", {low}, 0.8f)), 1000, 20000);
    float bright = CrossingsPerSecond(RenderEffect(Fx("h", {high}, 0.8f)), 1000, 20000);
    EXPECT_LT(dark, raw / 4);
    EXPECT_GT(bright, raw);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    // Rises to 1 in 0.1 s, falls to 0.5 over the next 0.2 s, holds until the gate closes at 1 s
    // and fades in 0.4 s. That puts the corners of the table at 0.1, 0.3, 1.0 and 1.4 s.
    Envelope env{0.1f, 0.2f, 0.5f, 0.4f};
    struct Case {
        float t, level;
    } cases[] = {{0, 0},       {0.05f, 0.5f}, {0.1f, 1}, {0.3f, 0.5f},
                 {0.8f, 0.5f}, {1.0f, 0.5f},  {1.4f, 0}, {2, 0}};
    for (const Case& c : cases) EXPECT_NEAR(EnvelopeLevel(env, c.t, 1.0f), c.level, 1e-4f) << c.t;
    // Released during the attack: it falls from where it was.
    EXPECT_NEAR(EnvelopeLevel(env, 0.05f, 0.05f), 0.5f, 1e-4f);
    // With the gate still open, 0.15 s would lie in the decay at 0.875; closed at 0.05 s, the
    // level only falls from 0.5.
    EXPECT_LT(EnvelopeLevel(env, 0.15f, 0.05f), 0.5f);
}

TEST(Synth, SameRecipeGivesTheSameSamples) {
    Layer a = Tone(Wave::Noise, 0, 0.3f);
    a.filter = {FilterType::BandPass, 300, 3000, 2};
    Layer b = Tone(Wave::Saw, 300, 0.3f);
    b.vibratoHz = 6;
    b.vibratoSemitones = 0.5f;
    EffectRecipe r{"fx", {a, b}, 0.7f, {0.05f, 0.4f, 2}};
    EXPECT_EQ(RenderEffect(r), RenderEffect(r));
    // The recipe above holds copies of the layers, so this seed reaches only the recipe built on
    // the next line.
    a.seed = 2;
    EXPECT_NE(RenderEffect(r), RenderEffect({"fx", {a, b}, 0.7f, {0.05f, 0.4f, 2}}));
}

TEST(Synth, EffectStartsAndEndsSilentAtTheAskedPeak) {
    Layer loud = Tone(Wave::Square, 300, 0.2f);
    loud.env = {0, 0, 1, 0};  // a hard-edged recipe: the renderer still fades the edges
    loud.gain = 3;
    auto s = RenderEffect(Fx("edge", {loud}, 0.7f));
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_NEAR(Peak(s), 0.7f, 1e-5f);
    // A zero first sample alone would not rule out a click: the square wave could still jump to
    // full height one sample later.
    EXPECT_LT(std::fabs(s[1]), 0.05f);
    EXPECT_LT(std::fabs(s[s.size() - 2]), 0.05f);
}

TEST(Synth, EchoRepeatsTheSoundLaterAndSofter) {
    Layer blip = Tone(Wave::Sine, 1000, 0.02f);
    auto s = RenderEffect({"echo", {blip}, 0.8f, {0.2f, 0.5f, 1}});
    // The blip is over after about 0.03 s, so cutting at the 0.2 s delay separates the sound from
    // its repeat. Taking the ratio of the two peaks cancels the scaling to 0.8.
    size_t d = size_t(0.2f * kSampleRate);
    std::vector<float> first(s.begin(), s.begin() + long(d)), second(s.begin() + long(d), s.end());
    EXPECT_NEAR(Peak(second) / Peak(first), 0.5f, 0.02f);
}

TEST(Synth, NotePitchesFollowEqualTemperament) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440}, {"C4", 261.626f}, {"C#5", 554.365f}, {"Bb3", 233.082f}, {"E2", 82.407f}};
    // Each semitone is a factor of 2^(1/12): C#5 lies four above A4, so 440 * 2^(4/12) = 554.365.
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_NEAR(NoteHz(c.name, ok), c.hz, 0.01f) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
    for (const char* bad : {"", "H4", "C", "C#", "Cx4", "C44"}) {
        // Starts as true here and false above, so NoteHz has to write the flag in both outcomes.
        bool ok = true;
        NoteHz(bad, ok);
        EXPECT_FALSE(ok) << bad;
    }
}

TEST(Synth, NoteTextGivesTimedNotesChordsAndRests) {
    Debug::Capture log;
    auto notes = ParseNotes("C4:1 | E4+G4:0.5 -:0.5 x:2 Q9:1 C4:zero C4", "lead");
    ASSERT_EQ(notes.size(), 5u);
    EXPECT_EQ(notes[1].hz.size(), 2u);
    EXPECT_FLOAT_EQ(notes[1].startBeat, 1);
    EXPECT_TRUE(notes[2].hz.empty());
    // The chord and the rest before it take half a beat each: 1 + 0.5 + 0.5 = 2. Bar lines take no
    // time.
    EXPECT_FLOAT_EQ(notes[3].startBeat, 2);
    ASSERT_EQ(notes[3].hz.size(), 1u);
    EXPECT_EQ(notes[3].hz[0], 0.0f);   // the instrument's own pitch
    EXPECT_TRUE(notes[4].hz.empty());  // a bad pitch keeps its time but sounds nothing
    EXPECT_FLOAT_EQ(notes[4].startBeat, 4);
    // One each for the pitch Q9, the length "zero" and the missing length. The last two give no
    // note at all, which leaves five from seven entries.
    EXPECT_EQ(log.count(Debug::Level::Warning), 3u);
    EXPECT_TRUE(log.contains("lead"));
}

TEST(Synth, SongProblemsAreCollectedAndRenderingStaysQuiet) {
    Song song;
    song.bars = 1;
    song.tracks = {{"lead", {}, "C4:1 Q4:1 C4"}, {"long", {}, "C4:8"}};
    Debug::Capture log;
    auto problems = SongProblems(song);
    // The first track gives two, a bad pitch and a missing length; the second gives one, 8 beats
    // in a song of a single bar. They come in track order, so the length problem is last.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[2].find("longer than the song"), std::string::npos);
    RenderSong(song);
    EXPECT_TRUE(log.entries().empty());
}

Song TinySong() {
    Song song;
    song.name = "tiny";
    song.bpm = 240;
    song.bars = 2;
    Instrument pad;
    pad.wave = Wave::Saw;
    pad.env = {0.05f, 0.1f, 0.7f, 0.6f};  // rings well past the end of the song
    pad.gain = 0.3f;
    pad.detuneCents = 10;
    Instrument drum;
    drum.wave = Wave::Noise;
    drum.env = {0.001f, 0.05f, 0, 0.02f};
    drum.fixedHz = 100;
    song.tracks = {{"pad", pad, "C4+E4:4 G4:4"}, {"drum", drum, "x:1"}};
    // The drum's last hit at 1.75 s repeats at 1.9375 s and again past the 2 s end, so the echo
    // has to wrap round as well as the pad's release.
    song.echo = {0.1875f, 0.4f, 3};
    return song;
}

TEST(Synth, SongLoopsWithoutASeam) {
    Song song = TinySong();
    auto s = RenderSong(song);
    size_t frames = SongFrames(song);
    ASSERT_EQ(frames, size_t(2 * kSampleRate));  // 8 beats at 240 a minute
    ASSERT_EQ(s.size(), frames * 2);
    EXPECT_EQ(s, RenderSong(song));
    EXPECT_NEAR(Peak(s), song.peak, 1e-5f);
    // The step from the last frame back to the first is no bigger than steps inside the song.
    float largestStep = 0;
    // Left and right samples alternate, so the previous sample of the same channel is two places
    // back.
    for (size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 2]));
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LE(std::fabs(s[size_t(ch)] - s[s.size() - 2 + size_t(ch)]), largestStep);
    // The pad's release, wrapped round, is still sounding at the start.
    EXPECT_GT(std::fabs(s[0]) + std::fabs(s[2]) + std::fabs(s[4]), 0.0f);
}

TEST(Synth, ShortPartsRepeatToFillTheSong) {
    Song song = TinySong();
    song.tracks.erase(song.tracks.begin());  // the one-beat drum only
    // Without this, sound in a later beat could be an echo of an earlier hit instead of the part
    // repeating.
    song.echo = {};
    auto s = RenderSong(song);
    size_t beat = size_t(kSampleRate / 4);
    for (int b = 0; b < 8; ++b) {
        // The factor 2 turns frames into samples of both channels; the slice covers the first 1000
        // frames of the beat, where the drum is loudest.
        std::vector<float> slice(s.begin() + long(2 * b * beat), s.begin() + long(2 * b * beat + 2000));
        EXPECT_GT(Peak(slice), 0.1f) << "beat " << b;
    }
}

}  // namespace
