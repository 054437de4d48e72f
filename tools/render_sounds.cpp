// Writes every game sound to a WAV file, for listening and for `sox --stat`.
//   render_sounds OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/AudioRecipes.h"

namespace {
// Emits the low byte first whatever the host's byte order, as WAV requires: 0x1234 with bytes = 2
// goes out as 34 12. Keep bytes at 4 or less, because a 32-bit value cannot be shifted by 32.
void PutLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    std::vector<int16_t> pcm = clip.ToPcm16();
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    uint32_t dataBytes = uint32_t(pcm.size() * 2);
    uint32_t channels = uint32_t(clip.channels());
    out.write("RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to and including itself: 4 for WAVE, 24 for the fmt
    // chunk and 8 for the data header make 36, plus the samples.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, channels, 2);
    PutLe(out, AudioClip::kFrequency, 4);
    // Bytes per second; the 2 is the size of one 16-bit sample.
    PutLe(out, AudioClip::kFrequency * channels * 2, 4);
    PutLe(out, channels * 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    // Negative samples keep their two's complement bits: -2 becomes 0xFFFE, written FE FF.
    for (int16_t s : pcm) PutLe(out, uint32_t(uint16_t(s)), 2);
    // Stream errors stick, so a failure in an earlier write still shows here.
    return bool(out);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "render_sounds: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    std::vector<AudioClipPtr> clips;
    for (const auto& recipe : AudioRecipes::EffectRecipes())
        clips.push_back(AudioRecipes::Effect(recipe.name));
    clips.push_back(AudioRecipes::Music(AudioRecipes::kMenuMusic));
    clips.push_back(AudioRecipes::Music(AudioRecipes::kGameMusic));
    int failures = 0;
    for (const AudioClipPtr& clip : clips) {
        // A null clip is skipped without counting as a failure.
        if (!clip) continue;
        std::filesystem::path path = folder / (clip->name() + ".wav");
        // One failed file does not stop the rest; it only turns the exit code to 1.
        if (!WriteWav(path, *clip)) {
            std::fprintf(stderr, "render_sounds: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        std::printf("%-14s %6.2f s  %s\n", clip->name().c_str(), clip->length(), path.c_str());
    }
    return failures ? 1 : 0;
}
