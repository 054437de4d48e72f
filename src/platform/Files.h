#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The persistent data folder and whole-file operations on it.
namespace Files {

// "$BUBBLEPAWS_DATA_DIR", else "$XDG_DATA_HOME/bubblepaws" (when absolute), else
// "~/.local/share/bubblepaws" (the account's home when $HOME is not set).
// Created on first use, except that a home folder that does not exist is never made: the
// folder then stays missing, every write there fails and says so (DataFolderProblem).
std::string PersistentDataPath();
// The folder PersistentDataPath uses without an override (not created here).
std::string DefaultDataPath();
// Overrides the folder (command line, tests). Empty restores the default.
void SetPersistentDataPath(const std::string& path);
// Why the data folder cannot be made, when that is the case: "the home folder /x does not
// exist". Nothing when it exists or may be created.
std::optional<std::string> DataFolderProblem();

bool Exists(const std::string& path);
std::optional<std::string> ReadAllText(const std::string& path);
// At most maxBytes of a file: a device or a pipe that never ends (a link to /dev/zero) stops there.
std::optional<std::string> ReadAtMost(const std::string& path, size_t maxBytes);
// A file given by the user: it must be a regular file (a folder, device, pipe or socket is
// refused without being opened for reading, so a FIFO never blocks) of at most maxBytes, checked
// before anything is read. On failure `why` says what is wrong ("it is a folder", "it is larger
// than 64 MB", or the system's reason).
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& why);
// Standard input to its end, refused when it holds more than maxBytes.
std::optional<std::string> ReadStandardInput(size_t maxBytes, std::string& why);

// Where a write to `path` lands: symbolic links are followed to the file they name (which may
// not exist yet). Nothing, with `why`, when that is not a regular file (a folder, a device, a
// named pipe, a socket) or the links cannot be followed (a loop, a name too long).
std::optional<std::string> OutputTarget(const std::string& path, std::string& why);
// Writes a temporary file of a unique name beside the target (OutputTarget), flushes it to disk
// and renames it over the target, so a crash leaves either the old or the new content and two
// writers never share a temporary file. False on failure, with the reason in `why`.
bool WriteAllTextAtomic(const std::string& path, const std::string& content, std::string& why);
bool WriteAllTextAtomic(const std::string& path, const std::string& content);
bool Delete(const std::string& path);
bool Rename(const std::string& from, const std::string& to);
// The system's reason for the last failure of errno-setting calls, in words.
std::string ErrorText(int error);

// One process owns a data folder at a time: an advisory lock on "bubblepaws.lock" in it, held
// until ReleaseDataFolder or the end of the process (the system drops it with the process, even
// a killed one). Taking it again for the same folder does nothing; another folder releases the
// first. False, with `why` naming the owner's process, when another process holds it. A folder
// that does not exist, or where no lock file can be made (read-only), has nothing to protect:
// nothing can be written there either, and that is said when a write fails.
bool AcquireDataFolder(const std::string& folder, std::string& why);
bool HoldsDataFolder(const std::string& folder);
void ReleaseDataFolder();
inline constexpr const char* LOCK_FILE_NAME = "bubblepaws.lock";
// Temporary files that a killed writer left in `folder` (made by WriteAllTextAtomic), removed;
// only its owner may call this. The number removed.
size_t RemoveStaleTemporaryFiles(const std::string& folder);

// Test hook: when set, WriteAllTextAtomic stops after writing this many bytes of the
// temporary file and reports failure, as if the process had died mid-write.
void SetWriteFaultAfterBytes(std::optional<size_t> bytes);
// Test hook: when set, every WriteAllTextAtomic fails with this errno before touching anything
// (a full disk, ENOSPC, or a read-only folder, EROFS, even for root).
void SetWriteErrorForTests(std::optional<int> error);

}  // namespace Files
