/*
 * Forwards each request to the level map's static members, so callers need not include its
 * classes; -1 marks no newly unlocked level.
 */
#include "scenes/LevelMapLink.h"

#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"

namespace LevelMapLink {

void ResetMapValues() { BranchPairSetup::ResetAllValue(); }

void ShowPlayDialog(int level) { LevelSelectController::ShowPlayDialog(level); }

void ClearUnlockNotice() {
    LevelSelectController::NewUnlockedLevel = -1;
    LevelSelectController::needUpdateMoveSquirrelIcon = false;
}

}  // namespace LevelMapLink
