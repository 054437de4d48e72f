#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/EditableLevel.h"

// The player's own levels: one level text each in the "levels" folder of the data folder, named
// "<name>.xml". A name is 1 to 32 letters, digits, '-' or '_', so that it is a safe file name and
// a progress key of its own (ProgressStore::OwnLevelStarKey).
namespace OwnLevels {

inline constexpr size_t MAX_NAME = 32;
// Levels the shelf holds at most: a full one refuses new levels rather than growing without end.
inline constexpr size_t MAX_LEVELS = 200;

std::string Folder();
std::string PathOf(const std::string& name);
bool ValidName(const std::string& name);
// A name from any text (a file's name): other characters become '-', and it is cut to length.
std::string NameFrom(const std::string& text);
// The name as the player reads it: dashes and underscores as spaces.
std::string Title(const std::string& name);

// The names of the stored levels, in order of their names.
std::vector<std::string> List();
// Whether another stored level than `except` has this name, in any mix of capitals (two names
// that differ only so would be one file on some systems, and look alike on the shelf).
bool NameTaken(const std::string& name, const std::string& except = "");
// Why a name the player typed for a level (now called `current`, empty for a new one) cannot be
// its name; the scene says it in the player's language.
enum class NameTrouble { None, Empty, TooLong, NotALetter, Taken };
NameTrouble CheckName(const std::string& name, const std::string& current = "");
// The first of "<base>", "<base>-2", "<base>-3", ... not on the shelf yet.
std::string FreeName(const std::string& base);

// Writes the level (atomically); refused with `why` when the reader would not read it back.
bool Save(const std::string& name, const EditableLevel& level, std::string& why);
// Reads a stored level through the level reader; nothing, with the reader's reason, otherwise.
std::optional<EditableLevel> Load(const std::string& name, std::string& why);
// Removes the level and its stars and best score (progress saved).
bool Remove(const std::string& name);
// Gives a stored level a new name, its stars and best score going with it (progress saved);
// refused with `why` for a name that is not one or is taken.
bool Rename(const std::string& from, const std::string& to, std::string& why);

// Reads a level file from anywhere through the level reader (a damaged or oversized one is
// refused with its reason, and nothing is written) and stores it under a free name made from the
// file's name; returns that name.
std::optional<std::string> Import(const std::string& path, std::string& why);
// Reads any level file through the level reader, with the reader's reason on failure.
std::optional<EditableLevel> ReadFile(const std::string& path, std::string& why);
// Writes a stored level to a file anywhere.
bool Export(const std::string& name, const std::string& path, std::string& why);

}  // namespace OwnLevels
