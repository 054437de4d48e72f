#pragma once
#include <cstddef>
#include <optional>
#include <string>

// The persistent data folder and whole-file operations on it.
namespace Files {

// "$BUBBLEPAWS_DATA_DIR", else "$XDG_DATA_HOME/bubblepaws" (when absolute), else
// "~/.local/share/bubblepaws" (the account's home when $HOME is not set).
// Created on first use.
std::string PersistentDataPath();
// The folder PersistentDataPath uses without an override (not created here).
std::string DefaultDataPath();
// Overrides the folder (command line, tests). Empty restores the default.
void SetPersistentDataPath(const std::string& path);

bool Exists(const std::string& path);
std::optional<std::string> ReadAllText(const std::string& path);
// At most maxBytes of a file: a device or a pipe that never ends (a link to /dev/zero) stops there.
std::optional<std::string> ReadAtMost(const std::string& path, size_t maxBytes);
// Writes a temporary file in the same folder, flushes it to disk and renames it over
// the target, so a crash leaves either the old or the new content. False on failure.
bool WriteAllTextAtomic(const std::string& path, const std::string& content);
bool Delete(const std::string& path);
bool Rename(const std::string& from, const std::string& to);

// Test hook: when set, WriteAllTextAtomic stops after writing this many bytes of the
// temporary file and reports failure, as if the process had died mid-write.
void SetWriteFaultAfterBytes(std::optional<size_t> bytes);

}  // namespace Files
