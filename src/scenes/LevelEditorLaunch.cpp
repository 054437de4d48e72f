/*
 * Prepares the start of the program for own levels: it registers the builders of two scenes and
 * turns a path from the command line into either an open editor session or the next game.
 * PrepareOwnLevelLaunch has to run before OwnLevelLaunchFailed, which only repeats its outcome.
 */
#include "scenes/LevelEditorLaunch.h"

#include <cstdio>
#include <filesystem>

#include "data/MapData.h"
#include "data/OwnLevelPlay.h"
#include "data/OwnLevels.h"
#include "platform/Files.h"
#include "platform/SceneManager.h"
#include "scenes/GameLink.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/SceneNames.h"

namespace {
bool launchFailed = false;
}

void RegisterLevelEditorScenes() {
    SceneManager::RegisterScene(SceneNames::LevelEditor, BuildLevelEditorScene);
    SceneManager::RegisterScene(SceneNames::MyLevels, BuildMyLevelsScene);
}

bool OwnLevelLaunchFailed() { return launchFailed; }

bool PrepareOwnLevelLaunch(const std::string& levelFile, const std::string& editFile) {
    launchFailed = false;
    const std::string& path = levelFile.empty() ? editFile : levelFile;
    // With no path there is nothing to prepare, and that counts as success.
    if (path.empty()) return true;
    std::string why;
    std::optional<EditableLevel> level;
    // A new file for the editor: it is made at the first save.
    if (!editFile.empty() && !Files::Exists(editFile))
        level.emplace();
    else
        level = OwnLevels::ReadFile(path, why);
    if (!level) {
        std::fprintf(stderr, "bubblepaws: %s: %s\n", path.c_str(), why.c_str());
        launchFailed = true;
        return false;
    }
    // The session keeps the path, so saves go back to that file, and a new one needs no name.
    if (!editFile.empty()) {
        LevelEditorSession::Open(*level, "", editFile, SceneNames::HomeScene);
        return true;
    }
    MapData record;
    record.LoadFromText(level->ToText(), path);
    GameLink::NextGame() = OwnLevelPlay::Start(
        record, {"", OwnLevels::Title(std::filesystem::path(path).stem().string()), SceneNames::HomeScene});
    return true;
}
