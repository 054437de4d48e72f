#pragma once
#include <string>

// The level editor's and the player's own levels' part of the start: their scenes, and the
// command line's --level-file and --edit.
void RegisterLevelEditorScenes();
// Reads the level file of --level-file (and sets the game to play it) or --edit (and opens the
// editor on it; a file that does not exist yet is a new level). False, with the reader's reason
// on stderr, when the file cannot be read.
bool PrepareOwnLevelLaunch(const std::string& levelFile, const std::string& editFile);
// Whether the last PrepareOwnLevelLaunch refused its file.
bool OwnLevelLaunchFailed();
// Builders of the two scenes.
void BuildLevelEditorScene();
void BuildMyLevelsScene();
