#include "scenes/LevelMapLink.h"

#include <algorithm>
#include <string>

#include "data/GlobalData.h"
#include "data/PlayerPrefs.h"
#include "scenes/AudioClipManager.h"
#include "scenes/LevelSelectController.h"

namespace {
// The one value carried from map scene to map scene.
LevelMapVisit nextVisit;
}  // namespace

LevelMapVisit::Dialog LevelMapVisit::Dialog::For(int level) {
    level = std::min(level, GlobalData::LEVEL_COUNT);
    return {level, Utilities::PlayerPrefs::GetInt("LevelStar-" + std::to_string(level), 0),
            Utilities::PlayerPrefs::GetInt("LevelHighScore-" + std::to_string(level), 0)};
}

namespace LevelMapLink {

void ShowPlayDialog(int level) {
    nextVisit.dialog = LevelMapVisit::Dialog::For(level);
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

void ClearUnlockNotice() {
    LevelSelectController::NewUnlockedLevel = -1;
    LevelSelectController::needUpdateMoveSquirrelIcon = false;
}

LevelMapVisit& NextVisit() { return nextVisit; }

}  // namespace LevelMapLink
