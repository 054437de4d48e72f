#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Small deterministic synthesiser: oscillators, envelopes, pitch sweeps, filters and a note
// renderer. Everything renders at 44100 Hz into float samples; the same recipe always gives
// the same samples, on any thread.
namespace Synth {

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds; sustain is a level in [0, 1] held while the gate is open.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};
// The envelope's level t seconds after the note began, for a gate held `gate` seconds.
float EnvelopeLevel(const Envelope& env, float t, float gate);

enum class FilterType { None, LowPass, HighPass, BandPass };
// A resonant filter whose cutoff glides exponentially from startHz to endHz over the sound.
struct Filter {
    FilterType type = FilterType::None;
    float startHz = 18000;
    float endHz = 18000;
    float q = 0.707f;
};

// One sound of an effect: an oscillator through an envelope and a filter.
struct Layer {
    Wave wave = Wave::Sine;
    float startHz = 440;  // pitch at the start...
    float endHz = 440;    // ...glides exponentially to this
    float sweepTime = 0;  // seconds of the glide; 0 means the whole sound
    float at = 0;         // start within the clip, seconds
    float gate = 0.1f;    // seconds held before the release
    Envelope env;
    float gain = 0.5f;
    float pulseWidth = 0.5f;  // square only
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    Filter filter;
    uint32_t seed = 1;  // noise only
};

// Repeats of the whole sound, each `delay` seconds later and `feedback` times as loud.
struct Echo {
    float delay = 0;
    float feedback = 0;
    int repeats = 0;
};

struct EffectRecipe {
    std::string name;
    std::vector<Layer> layers;
    float peak = 0.7f;  // the clip is scaled so its loudest sample has this level
    Echo echo;
};

// Renders a mono effect: silent first and last sample, peak as asked.
std::vector<float> RenderEffect(const EffectRecipe& recipe);
// The number of samples RenderEffect gives, known without rendering.
size_t EffectFrames(const EffectRecipe& recipe);

// An instrument of a song: how each of its notes sounds.
struct Instrument {
    Wave wave = Wave::Triangle;
    Envelope env;
    float gain = 0.3f;
    float gateFraction = 0.9f;  // share of a note's length that the key is held
    Filter filter;              // the glide runs over each note
    float detuneCents = 0;      // > 0 adds a second, detuned voice for width
    float pan = 0;              // -1 left .. 1 right
    float pulseWidth = 0.5f;
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float pitchDropRatio = 1;  // > 1: each note starts this many times higher and falls (drums)
    float pitchDropTime = 0.05f;
    float fixedHz = 0;  // the pitch of an "x" note (drums, noise)
    int octaveShift = 0;
};

// A part in note text: tokens "C4:1" (pitch:beats), "C4+E4+G4:2" (a chord), "-:1" (a rest),
// "x:0.5" (a hit at the instrument's fixedHz); "|" marks bars and is ignored. Pitches are
// A..G with "#" or "b" and an octave, A4 = 440 Hz. A part shorter than the song repeats.
struct Track {
    std::string name;
    Instrument instrument;
    std::string notes;
};

struct Song {
    std::string name;
    float bpm = 100;
    int beatsPerBar = 4;
    int bars = 16;
    std::vector<Track> tracks;
    Echo echo;               // in seconds, wraps round the loop
    float echoWidth = 0.6f;  // how far the echo sits to the sides
    float peak = 0.5f;
};

struct NoteEvent {
    std::vector<float> hz;  // empty for a rest
    float startBeat = 0;
    float beats = 0;
};
// Parses note text; bad tokens are skipped with a warning naming the part. With `problems`
// given, the warnings are added there instead of the log (worker threads do not log).
std::vector<NoteEvent> ParseNotes(const std::string& text, const std::string& partName,
                                  std::vector<std::string>* problems = nullptr);
// Everything wrong with a song's note text, as ParseNotes and RenderSong would warn about it.
std::vector<std::string> SongProblems(const Song& song);
float NoteHz(const std::string& pitch, bool& ok);

size_t SongFrames(const Song& song);
// Renders the song as interleaved stereo. Sounds that ring past the end wrap round to the
// beginning, so the clip loops without a seam. Logs nothing (check with SongProblems), so it
// can run on a worker thread.
std::vector<float> RenderSong(const Song& song);

// Mixing helpers.
float Peak(const std::vector<float>& samples);
float Rms(const std::vector<float>& samples);
void ScaleToPeak(std::vector<float>& samples, float peak);

}  // namespace Synth
