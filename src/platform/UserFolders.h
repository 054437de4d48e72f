#pragma once
#include <string>

// Where the game keeps what is not progress, by the XDG base directory rules: its settings in
// $XDG_CONFIG_HOME/bubblepaws (~/.config/bubblepaws) and what it may forget (the renderer
// probe's memory) in $XDG_CACHE_HOME/bubblepaws (~/.cache/bubblepaws). A data folder chosen by
// hand (--data-dir, BUBBLEPAWS_DATA_DIR, tests) keeps everything itself, as before.
namespace UserFolders {

// The settings folder and the cache folder (created on use).
std::string ConfigPath();
std::string CachePath();

// An older version kept the settings and the renderer memory in the data folder's
// platform-settings.txt. Moves them, once, to the settings and cache files: the new files are
// written first and the old one removed only then, so nothing is lost if a write fails. Does
// nothing when the settings file already exists or the data folder was chosen by hand.
// `isCacheKey` tells which of the old file's keys are the renderer memory.
void MoveOldSettings(const std::string& settingsFile, const std::string& cacheFile,
                     bool (*isCacheKey)(const std::string& key));

}  // namespace UserFolders
