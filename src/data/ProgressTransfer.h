#pragma once
#include <cstdint>
#include <functional>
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

// The name that means standard output for Export and standard input for Import.
inline constexpr const char* STANDARD_STREAM = "-";
// In the data folder while an import is replacing the two files.
inline constexpr const char* IMPORT_MARKER_NAME = "import-in-progress";

// Writes the progress of the current data folder to `path` (atomically). Both commands own the
// data folder while they work and refuse when a running game holds it.
Result Export(const std::string& path);

// Checks the whole file first; only a file that is ours, of a known version and undamaged
// replaces anything. The current files are first copied beside themselves as dated backups
// ("PlayerPrefs.txt.backup-20261223-221500"), never overwriting an earlier backup.
Result Import(const std::string& path);

// An import stopped part way (a crash, a kill, power lost) is finished or undone: with the marker
// written, both new files are put in place; before it, the new files are removed and the old
// progress stays. Call at start, owning the data folder, before the store is read. What was done,
// for the log ("" when there was nothing to do).
std::string CompletePendingImport();

// The points of an import a test can stop it at (after each one).
enum class ImportStep {
    BackedUp,
    NewProgressWritten,
    NewSettingsWritten,
    MarkerWritten,
    ProgressReplaced,
    SettingsReplaced,
    EncryptedRemoved,
    Done
};
void SetImportStepHookForTests(std::function<void(ImportStep)> hook);

// The checks of Import without writing anything: the two texts on success.
struct Contents {
    std::string prefsText;
    std::string settingsText;
};
bool Parse(const std::string& fileText, Contents& out, std::string& error);
std::string Compose(const Contents& contents);

}  // namespace ProgressTransfer
