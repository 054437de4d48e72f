#pragma once
#include <cstdint>
#include <string>

// One file that carries the player's progress and settings to another machine or a backup:
// a header naming the game and the format version, a SHA-256 of the body, then the progress
// table in the store's own text form and the platform settings file.
namespace ProgressTransfer {

inline constexpr const char* FILE_MAGIC = "bubblepaws-progress";
inline constexpr int FORMAT_VERSION = 1;
// A real progress file is a few kilobytes; anything far larger is another file picked by mistake
// and is refused before it is read into memory.
inline constexpr uintmax_t MAX_FILE_BYTES = 16u << 20;

struct Result {
    bool ok = false;
    std::string message;  // what happened, for the player (an error when !ok)
};

// Writes the progress of the current data folder to `path` (atomically).
Result Export(const std::string& path);

// Checks the whole file first; only a file that is ours, of a known version and undamaged
// replaces anything. The current files are first copied beside themselves as dated backups
// ("PlayerPrefs.txt.backup-20261223-221500"), never overwriting an earlier backup.
Result Import(const std::string& path);

// The checks of Import without writing anything: the two texts on success.
struct Contents {
    std::string prefsText;
    std::string settingsText;
};
bool Parse(const std::string& fileText, Contents& out, std::string& error);
std::string Compose(const Contents& contents);

}  // namespace ProgressTransfer
