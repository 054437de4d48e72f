#include "scenes/AudioRecipes.h"

#include <map>
#include <mutex>
#include <sstream>

#include "platform/Debug.h"

// The recipes name only the fields they change; every other field has its default.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace AudioRecipes {
namespace {

using Synth::EffectRecipe;
using Synth::Envelope;
using Synth::Filter;
using Synth::FilterType;
using Synth::Instrument;
using Synth::Layer;
using Synth::Song;
using Synth::Track;
using Synth::Wave;

// The recipes read as a table, one sound per block, so the formatter leaves them be.
// clang-format off
constexpr Envelope Env(float attack, float decay, float sustain, float release) {
    return {attack, decay, sustain, release};
}
constexpr Filter LowPass(float fromHz, float toHz, float q = 0.707f) { return {FilterType::LowPass, fromHz, toHz, q}; }
constexpr Filter HighPass(float hz, float q = 0.707f) { return {FilterType::HighPass, hz, hz, q}; }
constexpr Filter BandPass(float fromHz, float toHz, float q = 1.5f) { return {FilterType::BandPass, fromHz, toHz, q}; }

// A bell-like chime: a sine with two quickly fading inharmonic partials.
void AddChime(std::vector<Layer>& layers, float hz, float at, float gain) {
    layers.push_back({.wave = Wave::Sine, .startHz = hz, .endHz = hz, .at = at, .gate = 0.01f,
                      .env = Env(0.002f, 0.0f, 1.0f, 0.9f), .gain = gain});
    layers.push_back({.wave = Wave::Sine, .startHz = hz * 2.76f, .endHz = hz * 2.76f, .at = at, .gate = 0.005f,
                      .env = Env(0.002f, 0.0f, 1.0f, 0.25f), .gain = gain * 0.35f});
    layers.push_back({.wave = Wave::Sine, .startHz = hz * 5.4f, .endHz = hz * 5.4f, .at = at, .gate = 0.003f,
                      .env = Env(0.001f, 0.0f, 1.0f, 0.08f), .gain = gain * 0.15f});
}

// A short tuned note for the jingles: triangle body with a soft square edge.
void AddJingleNote(std::vector<Layer>& layers, float hz, float at, float gate, float gain) {
    layers.push_back({.wave = Wave::Triangle, .startHz = hz, .endHz = hz, .at = at, .gate = gate,
                      .env = Env(0.005f, 0.08f, 0.6f, 0.18f), .gain = gain});
    layers.push_back({.wave = Wave::Square, .startHz = hz, .endHz = hz, .at = at, .gate = gate,
                      .env = Env(0.005f, 0.06f, 0.3f, 0.12f), .gain = gain * 0.25f, .pulseWidth = 0.3f,
                      .filter = LowPass(3500, 1500)});
}

float Hz(const char* pitch) {
    bool ok = false;
    float hz = Synth::NoteHz(pitch, ok);
    return ok ? hz : 440.0f;
}

// ---- The effect table: one entry per clip. Times in seconds, pitches in Hz. ----
std::vector<EffectRecipe> BuildEffects() {
    std::vector<EffectRecipe> fx;

    // A soft wooden click: a tiny falling sine blip.
    fx.push_back({"sfxClick",
                  {{.wave = Wave::Sine, .startHz = 1500, .endHz = 900, .gate = 0.004f,
                    .env = Env(0.001f, 0.0f, 1.0f, 0.035f), .gain = 0.8f},
                   {.wave = Wave::Triangle, .startHz = 700, .endHz = 600, .gate = 0.003f,
                    .env = Env(0.001f, 0.0f, 1.0f, 0.02f), .gain = 0.3f}},
                  0.45f});

    // Thunder: an electric zap, a bright crack and a long low rumble.
    fx.push_back({"sfxThunder",
                  {{.wave = Wave::Saw, .startHz = 1400, .endHz = 120, .sweepTime = 0.18f, .gate = 0.08f,
                    .env = Env(0.002f, 0.05f, 0.5f, 0.12f), .gain = 0.35f, .filter = LowPass(5000, 800)},
                   {.wave = Wave::Noise, .gate = 0.03f, .env = Env(0.001f, 0.02f, 0.6f, 0.08f), .gain = 0.8f,
                    .filter = HighPass(2500), .seed = 11},
                   {.wave = Wave::Noise, .at = 0.02f, .gate = 0.15f, .env = Env(0.01f, 0.2f, 0.5f, 1.1f),
                    .gain = 1.0f, .filter = LowPass(3000, 120), .seed = 12},
                   {.wave = Wave::Sine, .startHz = 70, .endHz = 38, .at = 0.02f, .gate = 0.2f,
                    .env = Env(0.02f, 0.3f, 0.4f, 0.8f), .gain = 0.5f}},
                  0.85f});

    // Bomb: a deep falling thump under a dark burst of noise.
    fx.push_back({"sfxBomb",
                  {{.wave = Wave::Sine, .startHz = 160, .endHz = 35, .sweepTime = 0.45f, .gate = 0.15f,
                    .env = Env(0.003f, 0.2f, 0.6f, 0.55f), .gain = 1.0f},
                   {.wave = Wave::Noise, .gate = 0.08f, .env = Env(0.002f, 0.15f, 0.4f, 0.6f), .gain = 0.9f,
                    .filter = LowPass(2500, 90), .seed = 21},
                   {.wave = Wave::Noise, .gate = 0.02f, .env = Env(0.001f, 0.0f, 1.0f, 0.05f), .gain = 0.4f,
                    .filter = BandPass(3000, 1500), .seed = 22}},
                  0.9f});

    // Bubbles popping: two quick rising bloops.
    fx.push_back({"sfxTouched",
                  {{.wave = Wave::Sine, .startHz = 380, .endHz = 1300, .gate = 0.03f,
                    .env = Env(0.002f, 0.0f, 1.0f, 0.04f), .gain = 0.8f},
                   {.wave = Wave::Sine, .startHz = 600, .endHz = 1900, .at = 0.045f, .gate = 0.02f,
                    .env = Env(0.002f, 0.0f, 1.0f, 0.035f), .gain = 0.5f}},
                  0.45f});  // heard after every shot: kept softer

    // Falling: a short slide down.
    fx.push_back({"sfxDrop",
                  {{.wave = Wave::Triangle, .startHz = 900, .endHz = 260, .gate = 0.2f,
                    .env = Env(0.005f, 0.05f, 0.7f, 0.08f), .gain = 0.7f}},
                  0.5f});

    // A throw: an airy whoosh that rises through the band.
    fx.push_back({"sfxThrow",
                  {{.wave = Wave::Noise, .gate = 0.12f, .env = Env(0.07f, 0.05f, 0.6f, 0.12f), .gain = 1.0f,
                    .filter = BandPass(500, 3200, 2.0f), .seed = 31}},
                  0.55f});

    // Aim tick: a tiny dry tick.
    fx.push_back({"sfxArrow",
                  {{.wave = Wave::Square, .startHz = 2200, .endHz = 1800, .gate = 0.004f,
                    .env = Env(0.001f, 0.0f, 1.0f, 0.015f), .gain = 0.6f, .filter = LowPass(5000, 3000)}},
                  0.3f});

    // Victories: rising arpeggios in C major.
    {
        std::vector<Layer> l;
        const char* notes[] = {"C5", "E5", "G5", "C6"};
        for (int i = 0; i < 4; ++i) AddJingleNote(l, Hz(notes[i]), 0.09f * i, i == 3 ? 0.3f : 0.07f, 0.5f);
        fx.push_back({"sfxVictory1", l, 0.7f});
    }
    {
        std::vector<Layer> l;
        AddChime(l, Hz("G5"), 0.0f, 0.5f);
        AddChime(l, Hz("C6"), 0.08f, 0.5f);
        AddChime(l, Hz("E6"), 0.16f, 0.5f);
        fx.push_back({"sfxVictory2", l, 0.7f, {0.12f, 0.3f, 2}});
    }
    {
        std::vector<Layer> l;
        const char* run[] = {"G4", "C5", "E5", "G5"};
        for (int i = 0; i < 4; ++i) AddJingleNote(l, Hz(run[i]), 0.11f * i, 0.08f, 0.45f);
        for (const char* n : {"C5", "E5", "G5", "C6"}) AddJingleNote(l, Hz(n), 0.5f, 0.6f, 0.3f);
        AddChime(l, Hz("C7"), 0.5f, 0.2f);
        fx.push_back({"sfxVictory3", l, 0.75f});
    }

    // Failures: a sad trombone-ish slide down, and a short low buzz.
    {
        std::vector<Layer> l;
        const char* sad[] = {"G4", "F#4", "F4"};
        for (int i = 0; i < 3; ++i)
            l.push_back({.wave = Wave::Saw, .startHz = Hz(sad[i]), .endHz = Hz(sad[i]), .at = 0.3f * i,
                         .gate = 0.22f, .env = Env(0.02f, 0.1f, 0.7f, 0.08f), .gain = 0.5f,
                         .filter = LowPass(1400, 900, 1.2f)});
        l.push_back({.wave = Wave::Saw, .startHz = Hz("E4"), .endHz = Hz("D#4"), .at = 0.9f, .gate = 0.6f,
                     .env = Env(0.02f, 0.1f, 0.7f, 0.3f), .gain = 0.5f, .vibratoHz = 5.5f,
                     .vibratoSemitones = 0.35f, .filter = LowPass(1400, 500, 1.2f)});
        fx.push_back({"sfxFailed1", l, 0.6f});
    }
    fx.push_back({"sfxFailed2",
                  {{.wave = Wave::Square, .startHz = 320, .endHz = 150, .gate = 0.3f,
                    .env = Env(0.01f, 0.1f, 0.6f, 0.15f), .gain = 0.6f, .pulseWidth = 0.4f,
                    .filter = LowPass(1800, 500)}},
                  0.5f});

    // The cat's throw: a quick swish with a small rising chirp.
    fx.push_back({"sfxCatThrow",
                  {{.wave = Wave::Noise, .gate = 0.06f, .env = Env(0.03f, 0.03f, 0.6f, 0.08f), .gain = 0.9f,
                    .filter = BandPass(900, 4000, 1.8f), .seed = 41},
                   {.wave = Wave::Sine, .startHz = 500, .endHz = 1100, .at = 0.02f, .gate = 0.04f,
                    .env = Env(0.005f, 0.02f, 0.6f, 0.05f), .gain = 0.35f}},
                  0.55f});

    // A freed bird: three chirps with a trill.
    {
        std::vector<Layer> l;
        for (int i = 0; i < 3; ++i)
            l.push_back({.wave = Wave::Sine, .startHz = 2600.0f + 200.0f * i, .endHz = 4200.0f + 150.0f * i,
                         .at = 0.11f * i, .gate = 0.05f, .env = Env(0.004f, 0.02f, 0.7f, 0.04f), .gain = 0.5f,
                         .vibratoHz = 28, .vibratoSemitones = 0.8f});
        fx.push_back({"sfxActivebird", l, 0.5f});
    }

    // Wings flapping: three soft, dull puffs.
    {
        std::vector<Layer> l;
        for (int i = 0; i < 3; ++i)
            l.push_back({.wave = Wave::Noise, .at = 0.09f * i, .gate = 0.02f,
                         .env = Env(0.008f, 0.02f, 0.5f, 0.05f), .gain = 1.0f - 0.15f * i,
                         .filter = BandPass(1400, 600, 1.2f), .seed = uint32_t(51 + i)});
        fx.push_back({"sfxSwingflap", l, 0.5f});
    }

    // The cat: a bright rising meow when it wins, a slow falling one when it loses.
    fx.push_back({"sfxCatWin",
                  {{.wave = Wave::Saw, .startHz = 520, .endHz = 880, .sweepTime = 0.18f, .gate = 0.28f,
                    .env = Env(0.03f, 0.1f, 0.7f, 0.12f), .gain = 0.6f, .vibratoHz = 6, .vibratoSemitones = 0.2f,
                    .filter = BandPass(900, 2400, 2.5f)},
                   {.wave = Wave::Sine, .startHz = 520, .endHz = 880, .sweepTime = 0.18f, .gate = 0.28f,
                    .env = Env(0.03f, 0.1f, 0.7f, 0.12f), .gain = 0.25f}},
                  0.55f});
    fx.push_back({"sfxCatLose",
                  {{.wave = Wave::Saw, .startHz = 700, .endHz = 330, .gate = 0.5f,
                    .env = Env(0.04f, 0.15f, 0.7f, 0.2f), .gain = 0.6f, .vibratoHz = 5, .vibratoSemitones = 0.3f,
                    .filter = BandPass(1800, 700, 2.5f)},
                   {.wave = Wave::Sine, .startHz = 700, .endHz = 330, .gate = 0.5f,
                    .env = Env(0.04f, 0.15f, 0.7f, 0.2f), .gain = 0.25f}},
                  0.5f});

    // The three stars of a win: chimes rising C6, E6, G6, each a little brighter.
    {
        const char* star[] = {"C6", "E6", "G6"};
        for (int i = 0; i < 3; ++i) {
            std::vector<Layer> l;
            AddChime(l, Hz(star[i]), 0.0f, 0.6f);
            AddChime(l, Hz(star[i]) * 2, 0.06f, 0.15f + 0.05f * i);
            fx.push_back({"sfxWinstar" + std::to_string(i + 1), l, 0.6f + 0.05f * i, {0.1f, 0.25f, 2}});
        }
    }
    return fx;
}

// ---- Songs: a chord progression, one chord a bar, from which pads, bass and arpeggios follow;
// the melody and drums are written out. ----

struct Chord {
    int root;                // MIDI note of the bass root in octave 2
    std::vector<int> tones;  // MIDI notes of the pad voicing
};

const std::map<std::string, Chord>& Chords() {
    static const std::map<std::string, Chord> chords = {
        {"C", {36, {60, 64, 67}}},  {"Am", {45, {57, 60, 64}}}, {"F", {41, {57, 60, 65}}},
        {"G", {43, {59, 62, 67}}},  {"Dm", {38, {57, 62, 65}}}, {"Em", {40, {59, 64, 67}}},
        {"D", {38, {57, 62, 66}}},  {"Bm", {47, {59, 62, 66}}},
    };
    return chords;
}

std::string NoteName(int midi) {
    static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return std::string(names[midi % 12]) + std::to_string(midi / 12 - 1);
}

std::vector<Chord> Progression(const std::string& text) {
    std::vector<Chord> out;
    std::istringstream in(text);
    std::string name;
    while (in >> name) {
        auto it = Chords().find(name);
        if (it == Chords().end()) {
            Debug::LogWarning("Unknown chord \"" + name + "\" in a song; using C");
            out.push_back(Chords().at("C"));
        } else {
            out.push_back(it->second);
        }
    }
    return out;
}

// Pads: the chord held for the bar; the last bar lets go a beat early so the loop breathes.
std::string PadPart(const std::vector<Chord>& bars, int beatsPerBar) {
    std::string s;
    for (size_t b = 0; b < bars.size(); ++b) {
        std::string chord;
        for (int t : bars[b].tones) chord += (chord.empty() ? "" : "+") + NoteName(t);
        bool last = b + 1 == bars.size();
        s += chord + ":" + std::to_string(last ? beatsPerBar - 1 : beatsPerBar) + (last ? " -:1" : "") + " | ";
    }
    return s;
}

// Bass and arpeggio patterns: "R" root, "O" root an octave up, "F" fifth; digits pick pad tones.
std::string PatternPart(const std::vector<Chord>& bars, const std::string& pattern, int octaveUp) {
    std::string s;
    for (const Chord& c : bars) {
        std::istringstream in(pattern);
        std::string step;
        while (in >> step) {
            size_t colon = step.find(':');
            std::string what = step.substr(0, colon), beats = step.substr(colon + 1);
            int midi = -1;
            if (what == "R") midi = c.root;
            else if (what == "O") midi = c.root + 12;
            else if (what == "F") midi = c.root + 7;
            else if (what.size() == 1 && what[0] >= '0' && what[0] <= '2') midi = c.tones[size_t(what[0] - '0')];
            s += (midi < 0 ? std::string("-") : NoteName(midi + 12 * octaveUp)) + ":" + beats + " ";
        }
        s += "| ";
    }
    return s;
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
    static const std::vector<EffectRecipe> recipes = BuildEffects();
    return recipes;
}

std::vector<std::string> WinStarNames() { return {"sfxWinstar1", "sfxWinstar2", "sfxWinstar3"}; }

// The menu: an easy-going tune in C, 96 beats a minute, 16 bars (40 s).
Song MenuSong() {
    Song song{.name = kMenuMusic, .bpm = 96, .beatsPerBar = 4, .bars = 16};
    auto bars = Progression("C Am F G  C Am Dm G  F G Em Am  Dm G C G");
    const std::string melody =
        "E5:1 G5:1 C6:1.5 G5:0.5 | A5:1 G5:0.5 E5:0.5 C5:2 | F5:1 A5:1 C6:1 A5:1 | G5:3 -:1 | "
        "E5:0.5 F5:0.5 G5:1 E5:1 C5:1 | C5:0.5 D5:0.5 E5:1 A4:2 | D5:1 F5:1 A5:1 G5:0.5 F5:0.5 | "
        "D5:1.5 B4:0.5 G4:2 | "
        "A5:1.5 G5:0.5 F5:1 C5:1 | D5:1 G5:1 B5:2 | B5:1 A5:0.5 G5:0.5 E5:2 | A5:1 C6:1 B5:0.5 A5:0.5 E5:1 | "
        "F5:1 A5:1 D6:1.5 C6:0.5 | B5:1 A5:0.5 G5:0.5 D5:2 | E5:1 G5:1 C6:2 | "
        "B5:0.5 A5:0.5 G5:0.5 F5:0.5 D5:1 -:1";
    song.tracks = {
        {"menu lead",
         {.wave = Wave::Triangle, .env = Env(0.012f, 0.25f, 0.55f, 0.18f), .gain = 0.26f, .gateFraction = 0.85f,
          .pan = 0.1f, .vibratoHz = 5.0f, .vibratoSemitones = 0.12f},
         melody},
        {"menu pad",
         {.wave = Wave::Saw, .env = Env(0.35f, 0.6f, 0.7f, 0.35f), .gain = 0.055f, .gateFraction = 0.92f,
          .filter = LowPass(1100, 900), .detuneCents = 14},
         PadPart(bars, 4)},
        {"menu bass",
         {.wave = Wave::Triangle, .env = Env(0.01f, 0.25f, 0.6f, 0.08f), .gain = 0.34f, .gateFraction = 0.8f,
          .filter = LowPass(700, 500)},
         PatternPart(bars, "R:1.5 R:0.5 F:1 O:1", 0)},
        {"menu harp",
         {.wave = Wave::Sine, .env = Env(0.004f, 0.3f, 0.0f, 0.1f), .gain = 0.1f, .gateFraction = 0.9f,
          .pan = -0.4f},
         PatternPart(bars, "-:0.5 0:0.5 1:0.5 2:0.5 -:0.5 1:0.5 2:0.5 1:0.5", 1)},
        {"menu kick",
         {.wave = Wave::Sine, .env = Env(0.001f, 0.18f, 0.0f, 0.05f), .gain = 0.3f, .pitchDropRatio = 2.5f,
          .pitchDropTime = 0.05f, .fixedHz = 55},
         "x:2 x:1.5 x:0.5"},
        {"menu shaker",
         {.wave = Wave::Noise, .env = Env(0.004f, 0.04f, 0.0f, 0.03f), .gain = 0.045f, .filter = HighPass(6500),
          .pan = 0.3f},
         "-:0.5 x:0.5 -:0.5 x:0.5 -:0.5 x:0.5 -:0.5 x:0.5"},
    };
    song.echo = {60.0f / 96 * 0.75f, 0.28f, 3};
    song.peak = 0.55f;
    return song;
}

// The game: a bouncier tune in G, 120 beats a minute, 16 bars (32 s).
Song GameSong() {
    Song song{.name = kGameMusic, .bpm = 120, .beatsPerBar = 4, .bars = 16};
    auto bars = Progression("G Em C D  G Em C D  C D Bm Em  C D G D");
    const std::string melody =
        "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1 | E5:0.5 G5:0.5 B5:1 A5:1 G5:1 | C6:1 B5:0.5 A5:0.5 G5:1 E5:1 | "
        "F#5:1.5 E5:0.5 D5:2 | B4:0.5 D5:0.5 G5:1 B5:0.5 A5:0.5 G5:1 | G5:0.5 F#5:0.5 E5:1 B4:1 E5:1 | "
        "E5:0.5 G5:0.5 C6:1 B5:1 A5:1 | A5:0.5 B5:0.5 A5:1 F#5:1 D5:1 | "
        "E5:1 G5:1 E5:0.5 D5:0.5 C5:1 | D5:1 F#5:1 A5:1.5 F#5:0.5 | B5:1 A5:0.5 F#5:0.5 D5:1 F#5:1 | "
        "G5:1.5 F#5:0.5 E5:2 | E5:0.5 G5:0.5 C6:1 E6:1 D6:1 | C6:0.5 B5:0.5 A5:1 F#5:1 A5:1 | "
        "G5:1 B5:1 D6:1.5 B5:0.5 | A5:1 F#5:0.5 E5:0.5 D5:1 -:1";
    song.tracks = {
        {"game lead",
         {.wave = Wave::Square, .env = Env(0.008f, 0.15f, 0.5f, 0.12f), .gain = 0.16f, .gateFraction = 0.75f,
          .filter = LowPass(3200, 1600), .pan = 0.05f, .pulseWidth = 0.3f, .vibratoHz = 5.5f,
          .vibratoSemitones = 0.1f},
         melody},
        {"game pad",
         {.wave = Wave::Saw, .env = Env(0.2f, 0.5f, 0.6f, 0.3f), .gain = 0.045f, .gateFraction = 0.92f,
          .filter = LowPass(1300, 900), .detuneCents = 12},
         PadPart(bars, 4)},
        {"game bass",
         {.wave = Wave::Triangle, .env = Env(0.005f, 0.12f, 0.5f, 0.05f), .gain = 0.34f, .gateFraction = 0.7f,
          .filter = LowPass(900, 500)},
         PatternPart(bars, "R:0.5 O:0.5 R:0.5 O:0.5 F:0.5 O:0.5 R:0.5 F:0.5", 0)},
        {"game marimba",
         {.wave = Wave::Sine, .env = Env(0.003f, 0.15f, 0.0f, 0.06f), .gain = 0.09f, .gateFraction = 0.8f,
          .pan = -0.35f},
         PatternPart(bars, "0:0.5 2:0.5 1:0.5 2:0.5 0:0.5 2:0.5 1:0.5 2:0.5", 1)},
        {"game kick",
         {.wave = Wave::Sine, .env = Env(0.001f, 0.16f, 0.0f, 0.04f), .gain = 0.32f, .pitchDropRatio = 2.8f,
          .pitchDropTime = 0.045f, .fixedHz = 52},
         "x:1 x:1 x:1 x:1"},
        {"game snare",
         {.wave = Wave::Noise, .env = Env(0.002f, 0.1f, 0.0f, 0.06f), .gain = 0.12f,
          .filter = BandPass(2200, 1600, 0.9f)},
         "-:1 x:1 -:1 x:1"},
        {"game hat",
         {.wave = Wave::Noise, .env = Env(0.002f, 0.03f, 0.0f, 0.02f), .gain = 0.04f, .filter = HighPass(7500),
          .pan = 0.35f},
         "x:0.5 x:0.5 x:0.5 x:0.5 x:0.5 x:0.5 x:0.5 x:0.5"},
    };
    song.echo = {60.0f / 120 * 0.75f, 0.22f, 2};
    song.peak = 0.55f;
    return song;
}

// clang-format on

namespace {
struct ClipCache {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr> effects;
    std::map<std::string, AudioClipPtr> music;
    bool prepared = false;
};
ClipCache& Cache() {
    static ClipCache cache;
    return cache;
}

AudioClipPtr StartSong(Song song) {
    for (const std::string& problem : Synth::SongProblems(song)) Debug::LogWarning(problem);
    std::string name = song.name;
    size_t frames = Synth::SongFrames(song);
    // A song renders when it is first played, on a worker: the game scene never pays for the
    // menu's song, and the game's own starts behind its one-second delay.
    return AudioClip::RenderOnFirstUse(name, 2, frames,
                                       [song = std::move(song)] { return Synth::RenderSong(song); });
}
}  // namespace

void Prepare() {
    ClipCache& c = Cache();
    std::lock_guard lock(c.mutex);
    if (c.prepared) return;
    c.prepared = true;
    // Everything renders on workers, so start-up does not wait for sound; the effects are
    // ready long before anyone can press a button (about 20 ms for all of them), the songs
    // render when first played.
    c.music[kMenuMusic] = StartSong(MenuSong());
    c.music[kGameMusic] = StartSong(GameSong());
    for (const EffectRecipe& r : EffectRecipes())
        c.effects[r.name] =
            AudioClip::RenderAsync(r.name, 1, Synth::EffectFrames(r), [r] { return Synth::RenderEffect(r); });
}

AudioClipPtr Effect(const std::string& name) {
    Prepare();
    ClipCache& c = Cache();
    std::lock_guard lock(c.mutex);
    auto it = c.effects.find(name);
    if (it != c.effects.end()) return it->second;
    Debug::LogWarning("No sound recipe named \"" + name + "\"");
    return nullptr;
}

AudioClipPtr Music(const std::string& name) {
    Prepare();
    ClipCache& c = Cache();
    std::lock_guard lock(c.mutex);
    auto it = c.music.find(name);
    if (it != c.music.end()) return it->second;
    Debug::LogWarning("No music recipe named \"" + name + "\"");
    return nullptr;
}

}  // namespace AudioRecipes
