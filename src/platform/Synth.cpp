/*
 * Turns recipes into sample buffers. RenderVoice is the core: an oscillator feeds a filter, and
 * the result is scaled by envelope and gain. RenderEffect adds such voices at their start times
 * into one mono buffer, then echoes, fades and scales it. RenderSong parses the tracks' note text
 * into events, repeats them to fill the loop and mixes them, panned, into interleaved stereo whose
 * tails wrap round to the start. Only the sine table outlives a call, and noise comes from seeds,
 * so the same recipe renders the same samples.
 */
#include "platform/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/Debug.h"

namespace Synth {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSineTableSize = 4096;

// Holds one entry more than a full period, so FastSine can read t[i + 1] at the last index too. It
// is built on first use, and a local static is initialised once even when several threads arrive
// together.
const std::array<float, kSineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i) t[i] = float(std::sin(2.0 * M_PI * i / kSineTableSize));
        return t;
    }();
    return table;
}

float FastSine(float phase) {  // phase in [0, 1)
    const auto& t = SineTable();
    float x = phase * kSineTableSize;
    int i = int(x);
    float f = x - float(i);
    return t[i] + (t[i + 1] - t[i]) * f;
}

// Softens the jumps of square and saw waves so high notes do not alias harshly.
float PolyBlep(float t, float dt) {
    // For an upward jump at phase 0, t is the phase and dt the step per sample. The correction
    // climbs from 0 to 1 over the last step before the jump and from -1 back to 0 over the first
    // step after it; at t = 0 it turns a square's 1 into 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Deterministic white noise (xorshift); noise is part of the recipe, not game randomness.
struct NoiseSource {
    uint32_t state;
    // A zero state would stay zero through the shifts and give a constant, so a zero seed is
    // replaced.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

struct Oscillator {
    Wave wave;
    float pulseWidth;
    NoiseSource noise;
    float phase = 0;

    float Next(float hz) {
        // With a step of at most half a period, the single subtraction after the switch is enough
        // to keep phase in [0, 1), as FastSine requires.
        float dt = std::clamp(hz / float(kSampleRate), 0.0f, 0.5f);
        float v = 0;
        switch (wave) {
            case Wave::Sine:
                v = FastSine(phase);
                break;
            case Wave::Triangle:
                // Passes through 0, 1, 0 and -1 at phases 0, 0.25, 0.5 and 0.75, so it starts at
                // zero like the sine.
                v = phase < 0.25f ? 4 * phase : phase < 0.75f ? 2 - 4 * phase : 4 * phase - 4;
                break;
            case Wave::Square: {
                float pw = std::clamp(pulseWidth, 0.05f, 0.95f);
                v = phase < pw ? 1.0f : -1.0f;
                v += PolyBlep(phase, dt);
                // Moves the falling edge to phase 0, where PolyBlep expects a jump; its correction
                // is subtracted because this jump goes down.
                float shifted = phase - pw;
                if (shifted < 0) shifted += 1;
                v -= PolyBlep(shifted, dt);
                break;
            }
            case Wave::Saw: {
                // Starts at zero like the others: the ramp is shifted half a period.
                float p = phase + 0.5f;
                if (p >= 1) p -= 1;
                v = 2 * p - 1 - PolyBlep(p, dt);
                break;
            }
            case Wave::Noise:
                v = noise.Next();
                break;
        }
        phase += dt;
        if (phase >= 1) phase -= 1;
        return v;
    }
};

// Zero-delay-feedback state-variable filter: stays stable while its cutoff glides.
struct StateVariableFilter {
    FilterType type;
    // Damping, the inverse of q: the lower k is, the stronger the resonance. ic1 and ic2 below are
    // the filter's memory from one sample to the next, and SetCutoff leaves them alone so that a
    // moving cutoff does not restart the filter.
    float k;
    float a1 = 1, a2 = 0, a3 = 0;
    float ic1 = 0, ic2 = 0;

    explicit StateVariableFilter(const Filter& f) : type(f.type), k(1.0f / std::max(0.1f, f.q)) {}
    void SetCutoff(float hz) {
        // The upper limit keeps the argument of tan below a quarter turn, where it would blow up.
        hz = std::clamp(hz, 20.0f, 0.45f * kSampleRate);
        float g = std::tan(kPi * hz / float(kSampleRate));
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float v0) {
        if (type == FilterType::None) return v0;
        float v3 = v0 - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        // The memory is advanced only after both v1 and v2 have been worked out from its old
        // values.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        switch (type) {
            case FilterType::LowPass:
                return v2;
            case FilterType::HighPass:
                // The high-pass is what remains of the input once the band and low parts are taken
                // away.
                return v0 - k * v1 - v2;
            case FilterType::BandPass:
                return v1;
            case FilterType::None:
                break;
        }
        return v0;
    }
};

// Moves by equal ratios, so halfway from 200 to 800 is 400, not 500. Where a ratio is impossible
// or there is no duration, it returns the target if that is positive and the start otherwise.
float Glide(float from, float to, float t, float duration) {
    if (duration <= 0 || from <= 0 || to <= 0) return to > 0 ? to : from;
    float x = std::clamp(t / duration, 0.0f, 1.0f);
    return from * std::pow(to / from, x);
}

// Everything that decides a voice's samples. RenderEffect and RenderSong fill it by position, so
// the order of the fields matters to both.
struct VoiceSound {
    Wave wave;
    float startHz, endHz, sweepTime;
    float gate;
    Envelope env;
    float gain;
    float pulseWidth;
    float vibratoHz, vibratoSemitones;
    Filter filter;
    uint32_t seed;
};

// How long a voice sounds: a sustain of zero ends it when the decay is over.
float VoiceSeconds(const Envelope& env, float gate) {
    float release = std::max(0.0f, env.release);
    // With attack 0.01, decay 0.2 and sustain 0, a gate of 1 s gives 0.21 s: the rest would be
    // silence.
    if (env.sustain <= 0 && gate > env.attack + env.decay) return env.attack + env.decay;
    return gate + release;
}

// Whether two voices render the same samples: every setting alike (the seed matters to noise only).
bool SameSound(const VoiceSound& a, const VoiceSound& b) {
    auto sameEnvelope = [](const Envelope& x, const Envelope& y) {
        return x.attack == y.attack && x.decay == y.decay && x.sustain == y.sustain && x.release == y.release;
    };
    auto sameFilter = [](const Filter& x, const Filter& y) {
        return x.type == y.type && x.startHz == y.startHz && x.endHz == y.endHz && x.q == y.q;
    };
    // RenderSong reuses samples on the strength of this comparison, so a setting added to
    // VoiceSound has to be compared here as well.
    return a.wave == b.wave && a.startHz == b.startHz && a.endHz == b.endHz && a.sweepTime == b.sweepTime &&
           a.gate == b.gate && sameEnvelope(a.env, b.env) && a.gain == b.gain &&
           a.pulseWidth == b.pulseWidth && a.vibratoHz == b.vibratoHz &&
           a.vibratoSemitones == b.vibratoSemitones && sameFilter(a.filter, b.filter) &&
           (a.wave != Wave::Noise || a.seed == b.seed);
}

// Renders one voice (gate plus release) into its own buffer.
std::vector<float> RenderVoice(const VoiceSound& v) {
    size_t n = size_t(std::ceil(double(VoiceSeconds(v.env, v.gate)) * kSampleRate)) + 1;
    std::vector<float> out(n);
    Oscillator osc{v.wave, v.pulseWidth, NoiseSource(v.seed)};
    StateVariableFilter filter(v.filter);
    float total = float(n) / kSampleRate;
    float sweep = v.sweepTime > 0 ? v.sweepTime : total;
    // An exponential glide is a constant ratio from one sample to the next.
    bool sweeping = v.startHz != v.endHz && v.startHz > 0 && v.endHz > 0;
    // Counts at least one sample, since the step below is a root of this degree. Going from 100 to
    // 400 Hz in 1000 samples multiplies the pitch by the 1000th root of 4 each time; afterwards
    // the loop sets endHz exactly, which removes the accumulated rounding error.
    size_t sweepSamples = sweeping ? std::max<size_t>(1, size_t(sweep * kSampleRate)) : 0;
    float sweepStep = sweeping ? std::pow(v.endHz / v.startHz, 1.0f / float(sweepSamples)) : 1.0f;
    bool filterSweeping = v.filter.type != FilterType::None && v.filter.startHz != v.filter.endHz;
    filter.SetCutoff(v.filter.startHz);
    bool vibrato = v.vibratoSemitones != 0 && v.vibratoHz > 0;
    float vibratoPhase = 0;
    float hz = v.startHz;
    for (size_t i = 0; i < n; ++i) {
        float t = float(i) / kSampleRate;
        if (i < sweepSamples)
            hz *= sweepStep;
        else if (sweeping)
            hz = v.endHz;
        float playHz = hz;
        if (vibrato) {
            // Vibrato fades in over the first 0.15 s, as a player would add it.
            float depth = v.vibratoSemitones * std::min(1.0f, t / 0.15f);
            // Depth is in semitones, twelve to a doubling, so the pitch swings by equal ratios
            // above and below.
            playHz *= std::exp2(depth * FastSine(vibratoPhase) / 12.0f);
            vibratoPhase += v.vibratoHz / kSampleRate;
            if (vibratoPhase >= 1) vibratoPhase -= 1;
        }
        // The cutoff moves once in 32 samples, which saves a pow and a tan on the others. This
        // glide spans the whole voice, release included, whatever the pitch's sweepTime is.
        if (filterSweeping && (i & 31) == 0)
            filter.SetCutoff(Glide(v.filter.startHz, v.filter.endHz, t, total));
        float s = filter.Process(osc.Next(playHz));
        out[i] = s * EnvelopeLevel(v.env, t, v.gate) * v.gain;
    }
    return out;
}

void FadeEdges(std::vector<float>& mono, size_t inSamples, size_t outSamples) {
    size_t n = mono.size();
    if (n == 0) return;
    // Limits the fades to the buffer. In a short one they may overlap, and the samples in both are
    // scaled twice.
    inSamples = std::min(inSamples, n);
    outSamples = std::min(outSamples, n);
    for (size_t i = 0; i < inSamples; ++i) mono[i] *= float(i) / float(inSamples);
    for (size_t i = 0; i < outSamples; ++i) mono[n - 1 - i] *= float(i) / float(outSamples);
}

}  // namespace

// Level at t seconds for a note held for gate seconds: a linear attack, then a curved decay to the
// sustain level, then a curved release.
float EnvelopeLevel(const Envelope& env, float t, float gate) {
    if (t < 0) return 0;
    auto held = [&](float x) {
        if (x < env.attack) return env.attack > 0 ? x / env.attack : 1.0f;
        x -= env.attack;
        if (x < env.decay) {
            float r = 1 - x / env.decay;
            // The square makes the fall fast at first and gentle at the end: with sustain 0.5,
            // halfway through the decay gives 0.5 + 0.5 * 0.25 = 0.625.
            return env.sustain + (1 - env.sustain) * r * r;
        }
        return env.sustain;
    };
    if (t < gate) return held(t);
    // The release starts from the level actually reached, so a note let go halfway through its
    // attack fades from 0.5 without a jump.
    float level = held(gate);
    float x = t - gate;
    if (env.release <= 0 || x >= env.release) return 0;
    float r = 1 - x / env.release;
    return level * r * r;
}

float Peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return float(std::sqrt(sum / double(samples.size())));
}

void ScaleToPeak(std::vector<float>& samples, float peak) {
    float p = Peak(samples);
    // Silence is left as it is, as dividing by its peak would give infinities or blow up rounding
    // noise.
    if (p <= 1e-9f) return;
    float k = std::clamp(peak, 0.0f, 0.99f) / p;
    for (float& s : samples) s *= k;
}

// Length needed by the layer that ends last, plus the echo repeats after it. The two extra samples
// cover the rounding up and the additional sample in RenderVoice.
size_t EffectFrames(const EffectRecipe& recipe) {
    float length = 0;
    for (const Layer& l : recipe.layers)
        length = std::max(length, l.at + l.gate + std::max(0.0f, l.env.release));
    if (recipe.echo.repeats > 0) length += recipe.echo.delay * float(recipe.echo.repeats);
    return size_t(std::ceil(double(length) * kSampleRate)) + 2;
}

std::vector<float> RenderEffect(const EffectRecipe& recipe) {
    size_t n = EffectFrames(recipe);
    std::vector<float> dry(n, 0.0f);
    for (const Layer& l : recipe.layers) {
        VoiceSound v{l.wave, l.startHz,    l.endHz,     l.sweepTime,        l.gate,   l.env,
                     l.gain, l.pulseWidth, l.vibratoHz, l.vibratoSemitones, l.filter, l.seed};
        std::vector<float> voice = RenderVoice(v);
        size_t offset = size_t(std::max(0.0f, l.at) * kSampleRate);
        for (size_t i = 0; i < voice.size() && offset + i < n; ++i) dry[offset + i] += voice[i];
    }
    std::vector<float> out = dry;
    size_t d = size_t(std::max(0.0f, recipe.echo.delay) * kSampleRate);
    if (d > 0) {
        float g = 1;
        for (int k = 1; k <= recipe.echo.repeats; ++k) {
            g *= recipe.echo.feedback;
            // Repeats read from dry, not from out, so they do not echo one another: with a
            // feedback of 0.5 they come at 0.5, 0.25 and 0.125 of the original.
            for (size_t i = size_t(k) * d; i < n; ++i) out[i] += g * dry[i - size_t(k) * d];
        }
    }
    // Fading to zero at both ends avoids clicks. It comes before the scaling because it may lower
    // the loudest sample.
    FadeEdges(out, 32, 88);
    ScaleToPeak(out, recipe.peak);
    return out;
}

// Reads a letter, an optional # or b, and an octave from 0 to 9. A4 becomes 12 * 5 + 9 = 69, which
// is 440 Hz; Cb4 becomes 59, the same as B3. On failure it returns 0 with ok false, so callers
// must look at ok.
float NoteHz(const std::string& pitch, bool& ok) {
    ok = false;
    if (pitch.size() < 2) return 0;
    // Semitones above C, because octave numbers change at C and not at A.
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    char letter = char(std::toupper(static_cast<unsigned char>(pitch[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semi = kSemis[letter - 'A'];
    size_t i = 1;
    if (pitch[i] == '#')
        semi += 1, ++i;
    else if (pitch[i] == 'b')
        semi -= 1, ++i;
    if (i >= pitch.size()) return 0;
    char* end = nullptr;
    long octave = std::strtol(pitch.c_str() + i, &end, 10);
    // The number must run to the end of the text. Without any digits, end stays where parsing
    // began, so that is refused too.
    if (end != pitch.c_str() + pitch.size() || octave < 0 || octave > 9) return 0;
    int midi = 12 * (int(octave) + 1) + semi;
    ok = true;
    return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

// Reads tokens of the form pitches:beats, one after another in time. "C4+E4:1 -:0.5 x:2" gives a
// chord at beat 0, a rest at 1 and the instrument's own pitch at 1.5. Bar lines are ignored and
// not checked against the beat count.
std::vector<NoteEvent> ParseNotes(const std::string& text, const std::string& partName,
                                  std::vector<std::string>* problems) {
    auto warn = [&](const std::string& message) {
        if (problems)
            problems->push_back(message);
        else
            Debug::LogWarning(message);
    };
    std::vector<NoteEvent> events;
    std::istringstream in(text);
    std::string token;
    float beat = 0;
    while (in >> token) {
        if (token == "|") continue;
        size_t colon = token.find(':');
        char* end = nullptr;
        float beats = colon == std::string::npos ? 0 : std::strtof(token.c_str() + colon + 1, &end);
        // strtof accepts "inf" and "nan", hence the finite check. "C4:" passes the end test with a
        // length of 0 and is caught by the last condition.
        if (colon == std::string::npos || end != token.c_str() + token.size() || !std::isfinite(beats) ||
            beats <= 0) {
            warn("Music part \"" + partName + "\": bad note \"" + token + "\" skipped");
            continue;
        }
        NoteEvent e{{}, beat, beats};
        std::string pitches = token.substr(0, colon);
        bool good = true;
        if (pitches != "-") {
            std::istringstream chord(pitches);
            std::string p;
            while (std::getline(chord, p, '+')) {
                if (p == "x") {
                    e.hz.push_back(0);  // the instrument's own pitch
                    continue;
                }
                bool ok = false;
                float hz = NoteHz(p, ok);
                if (!ok)
                    good = false;
                else
                    e.hz.push_back(hz);
            }
        }
        if (!good) warn("Music part \"" + partName + "\": bad pitch in \"" + token + "\"");
        // An event with a bad pitch keeps its good ones and its time, so later notes stay on their
        // beats; a token with a bad length is skipped and takes no time. Rests are stored too, so
        // one at the end counts towards the pattern's length.
        beat += beats;
        events.push_back(std::move(e));
    }
    return events;
}

// Four bars of 4 beats at 120 bpm are 16 beats, or 8 s of frames. Bars, beats and bpm below 1
// count as 1; SongBeats and RenderSong apply the same limits and must stay in step.
size_t SongFrames(const Song& song) {
    double beats = double(std::max(1, song.bars)) * std::max(1, song.beatsPerBar);
    return size_t(std::llround(beats * 60.0 / std::max(1.0f, song.bpm) * kSampleRate));
}

namespace {
float SongBeats(const Song& song) { return float(std::max(1, song.bars) * std::max(1, song.beatsPerBar)); }

float PatternBeats(const std::vector<NoteEvent>& events) {
    float beats = 0;
    for (const NoteEvent& e : events) beats = std::max(beats, e.startBeat + e.beats);
    return beats;
}
}  // namespace

std::vector<std::string> SongProblems(const Song& song) {
    std::vector<std::string> problems;
    for (const Track& track : song.tracks) {
        auto events = ParseNotes(track.notes, track.name, &problems);
        // The tolerance absorbs rounding from adding up many fractional beats.
        if (PatternBeats(events) > SongBeats(song) + 1e-3f)
            problems.push_back("Music part \"" + track.name + "\" is longer than the song; the rest is cut");
    }
    return problems;
}

std::vector<float> RenderSong(const Song& song) {
    const size_t frames = SongFrames(song);
    const double secondsPerBeat = 60.0 / std::max(1.0f, song.bpm);
    const float songBeats = SongBeats(song);
    std::vector<std::string> ignored;  // reported by SongProblems on the caller's thread
    // Voices are mixed straight into the interleaved result; the echo then needs only a mono copy
    // of the dry mix (a separate left and right would hold the song twice over while it renders).
    std::vector<float> out(frames * 2, 0.0f);

    auto addVoice = [&](const std::vector<float>& voice, size_t start, float pan) {
        // Constant-power pan.
        float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
        // The factor of root two makes the centre neutral: pan 0 gives a gain of 1 on both sides,
        // pan -1 gives 1.414 on the left and 0 on the right.
        float gl = std::cos(angle) * 1.41421356f, gr = std::sin(angle) * 1.41421356f;
        // Wrap round the loop in whole runs rather than a modulo per sample.
        size_t done = 0, at = start % frames;
        while (done < voice.size()) {
            // Stops at the end of the loop and goes on from frame 0, so a note's tail rings over
            // the beginning; a voice longer than the loop goes round more than once.
            size_t run = std::min(voice.size() - done, frames - at);
            for (size_t i = 0; i < run; ++i) {
                out[2 * (at + i)] += voice[done + i] * gl;
                out[2 * (at + i) + 1] += voice[done + i] * gr;
            }
            done += run;
            at = 0;
        }
    };

    // A part repeats its notes many times over: a voice is rendered once per sound it makes and
    // mixed in wherever it plays (only noise differs from one hit to the next, by its seed).
    struct Rendered {
        VoiceSound sound;
        std::vector<float> samples;
    };
    std::vector<Rendered> rendered;
    // The reference points into rendered and is good only until the next call may grow that list,
    // so the voice must be mixed in straight away.
    auto voiceFor = [&rendered](const VoiceSound& sound) -> const std::vector<float>& {
        for (const Rendered& r : rendered)
            if (SameSound(r.sound, sound)) return r.samples;
        rendered.push_back({sound, RenderVoice(sound)});
        return rendered.back().samples;
    };

    uint32_t seed = 1;
    for (const Track& track : song.tracks) {
        rendered.clear();  // voices of one instrument only, so the list stays short
        std::vector<NoteEvent> events = ParseNotes(track.notes, track.name, &ignored);
        float patternBeats = PatternBeats(events);
        // A part without notes has no length, and the loop below would never move on.
        if (patternBeats <= 0) continue;
        const Instrument& ins = track.instrument;
        // A 6-beat pattern in a 16-beat song starts at beats 0, 6 and 12, and the last pass plays
        // only notes that begin before beat 16. Breaking out at the first late note relies on
        // ParseNotes giving events in order of time.
        for (float offset = 0; offset < songBeats - 1e-3f; offset += patternBeats) {
            for (const NoteEvent& e : events) {
                float startBeat = offset + e.startBeat;
                if (startBeat >= songBeats - 1e-3f) break;
                size_t start = size_t(std::llround(double(startBeat) * secondsPerBeat * kSampleRate));
                float gate = float(double(e.beats) * secondsPerBeat) * ins.gateFraction;
                for (float hz : e.hz) {
                    // A pitch of 0 is the mark ParseNotes leaves for "x". A shift of 1 doubles the
                    // frequency, and -1 halves it.
                    float base = (hz > 0 ? hz : ins.fixedHz) * std::exp2(float(ins.octaveShift));
                    int voices = ins.detuneCents > 0 ? 2 : 1;
                    for (int v = 0; v < voices; ++v) {
                        // A detune of 10 cents gives two voices, 5 below and 5 above the note,
                        // which are also panned apart further down.
                        float cents = voices == 2 ? (v == 0 ? -0.5f : 0.5f) * ins.detuneCents : 0;
                        float pitch = base * std::exp2(cents / 1200.0f);
                        // The pitch can only fall to its note, as a ratio below 1 counts as 1. Two
                        // voices share the gain, and the seed advances for every voice, so
                        // successive noise hits differ.
                        VoiceSound voice{ins.wave,
                                         pitch * std::max(1.0f, ins.pitchDropRatio),
                                         pitch,
                                         ins.pitchDropTime,
                                         gate,
                                         ins.env,
                                         ins.gain / float(voices),
                                         ins.pulseWidth,
                                         ins.vibratoHz,
                                         ins.vibratoSemitones,
                                         ins.filter,
                                         seed++};
                        float pan = ins.pan + (voices == 2 ? (v == 0 ? -0.35f : 0.35f) : 0.0f);
                        addVoice(voiceFor(voice), start, pan);
                    }
                }
            }
        }
    }

    size_t d = size_t(std::max(0.0f, song.echo.delay) * kSampleRate);
    if (d > 0 && d < frames) {
        std::vector<float> dry(frames);
        // This copy has to be complete before any echo is added, so that the repeats are made from
        // the dry mix alone.
        for (size_t i = 0; i < frames; ++i) dry[i] = 0.5f * (out[2 * i] + out[2 * i + 1]);
        // Ping-pong echo, taken round the loop so the tail of the last bar sounds over the first.
        float g = 1;
        float wide = std::clamp(song.echoWidth, 0.0f, 1.0f);
        for (int k = 1; k <= song.echo.repeats; ++k) {
            g *= song.echo.feedback;
            // At full width odd repeats go left and even ones right; at width 0 both sides get
            // half. The two gains add up to g in either case.
            float toLeft = g * (k % 2 ? (1 + wide) / 2 : (1 - wide) / 2);
            float toRight = g * (k % 2 ? (1 - wide) / 2 : (1 + wide) / 2);
            size_t shift = (size_t(k) * d) % frames;
            for (size_t i = 0; i < frames; ++i) {
                // Steps back round the loop without going below zero in unsigned arithmetic: with
                // 100 frames and a shift of 30, frame 10 reads frame 80.
                size_t from = i >= shift ? i - shift : i + frames - shift;
                float mono = dry[from];
                out[2 * i] += toLeft * mono;
                out[2 * i + 1] += toRight * mono;
            }
        }
    }
    // Comes last, since overlapping voices and echoes can add up well beyond 1. One factor for
    // both channels keeps the stereo balance.
    ScaleToPeak(out, song.peak);
    return out;
}

}  // namespace Synth
