/*
 * Declares the game's own command-line options and the value checks shared with other options.
 * AddLaunchOptions binds the options to fields of the caller's LaunchOptions, which CLI11 fills
 * while parsing, so that object must outlive the parse. The validators follow CLI11's convention:
 * an empty string accepts the value, any other string is the error. The remaining two helpers work
 * on values already parsed, one shrinking a window size, the other trying out an output path.
 */
#include "LaunchFlags.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/Files.h"

void AddLaunchOptions(CLI::App& cli, LaunchOptions& launch) {
    cli.add_option("--level", launch.level, "Start puzzle level N (1-120) directly");
    cli.add_flag("--endless", launch.endless, "Start an endless game directly");
    cli.add_option("--level-file", launch.levelFile, "Start a game on the level in FILE (a level text)")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--edit", launch.editFile, "Open the level editor on FILE (made at the first save if new)")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--scene", launch.scene,
                   "Start in this scene: TransitionScene, HomeScene, LevelSelect, GameSceneHybrid, MyLevels "
                   "or LevelEditor");
    cli.add_option("--report", launch.reportPath,
                   "Write a JSON summary of the game when the run ends (- for standard output)")
        ->check(FlagChecks::NotEmpty());
    cli.add_option("--events", launch.eventsPath,
                   "Write the game's event log, one line per event (- for standard output)")
        ->check(FlagChecks::NotEmpty());
    cli.add_flag("--autoplay", launch.autoplay, "Let the bot play through the touch input");
    cli.add_option("--ads", launch.ads,
                   "Advertising: on, off (no banner, no interstitials) or fail (every load fails)");
    cli.add_flag("--fps", launch.showFps, "Show the frame rate (F3 switches it in a game)");
    cli.add_option("--lang", launch.language,
                   "Speak this language for this run: a code such as de, fr or pt_BR (en: English)")
        ->check(FlagChecks::NotEmpty());
}

namespace FlagChecks {

CLI::Validator WholeNumber(uint64_t min) {
    // The upper end is named only to a value above it: a short answer reads better for 0.
    std::string atLeast = "a whole number of at least " + std::to_string(min);
    std::string range = "a whole number from " + std::to_string(min) + " to " +
                        std::to_string(std::numeric_limits<uint64_t>::max());
    // The lambda holds copies because it runs at parse time, long after this call has returned.
    // The empty description at the end adds nothing to the option's type in the help.
    return CLI::Validator(
        [min, atLeast, range](std::string& text) -> std::string {
            std::string shown = text.size() > 24 ? text.substr(0, 24) + "..." : text;
            // Checked before converting, because strtoull accepts leading spaces and signs and
            // would turn "-1" into the largest value.
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                return "'" + shown + "' is not " + atLeast;
            // strtoull reports overflow through errno but never clears it, so an old ERANGE would
            // reject a good number. 18446744073709551616, one above the maximum, sets it.
            errno = 0;
            unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
            if (errno == ERANGE) return shown + " is out of range: give " + range;
            if (value < min) return shown + " is out of range: give " + atLeast;
            return {};
        },
        "");
}

CLI::Validator NotEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text.empty() ? "needs a name, not an empty text" : "";
        },
        "");
}

bool FitWithin(int& width, int& height, int maxWidth, int maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return false;
    // The tighter side decides for both: 8192x4000 within 4096x4096 has the ratios 0.5 and 1.024,
    // so it becomes 4096x2000.
    double scale = std::min(double(maxWidth) / width, double(maxHeight) / height);
    // Rounding down keeps within the limit; the floor of 1 saves very thin shapes, as 99999x10
    // would otherwise get a height of 0.
    width = std::max(1, int(std::floor(width * scale)));
    height = std::max(1, int(std::floor(height * scale)));
    return true;
}

bool CanWriteFile(const std::string& path, std::string& why) {
    // Only regular files are written (a link to one is followed): a device would be replaced by
    // the atomic rename, and opening a FIFO would block.
    std::optional<std::string> target = Files::OutputTarget(path, why);
    if (!target) return false;
    std::error_code ec;
    // Asked before the open, which creates a missing file and so hides the answer.
    bool existed = std::filesystem::exists(*target, ec);
    // Without O_TRUNC the contents of an existing file survive the trial.
    int fd = ::open(target->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    ::close(fd);
    if (!existed) ::unlink(target->c_str());
    return true;
}

}  // namespace FlagChecks
