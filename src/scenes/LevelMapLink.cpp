#include "scenes/LevelMapLink.h"

#include <algorithm>
#include <utility>

#include "data/GlobalData.h"
#include "gameplay/LevelUnlockNotice.h"
#if __has_include("scenes/LevelSelectController.h") && __has_include("scenes/BranchPairSetup.h")
#include "scenes/BranchPairSetup.h"
#include "scenes/LevelSelectController.h"
#define BP_HAS_LEVEL_MAP 1
#endif

namespace LevelMapLink {
namespace {
int queuedLevel = 0;
}

void ResetMapValues() {
#ifdef BP_HAS_LEVEL_MAP
    BranchPairSetup::ResetAllValue();
#endif
}

void ShowPlayDialog(int level) {
#ifdef BP_HAS_LEVEL_MAP
    LevelSelectController::ShowPlayDialog(level);
#else
    queuedLevel = std::clamp(level, 1, GlobalData::LEVEL_COUNT);
#endif
}

void ClearUnlockNotice() {
    LevelUnlockNotice::NewUnlockedLevel = -1;
    LevelUnlockNotice::needUpdateMoveSquirrelIcon = false;
}

int TakeQueuedLevel() { return std::exchange(queuedLevel, 0); }

}  // namespace LevelMapLink
