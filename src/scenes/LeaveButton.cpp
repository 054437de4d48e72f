#include "scenes/LeaveButton.h"

#include "data/GlobalData.h"
#include "platform/Translate.h"
#include "scenes/SceneNames.h"

LeaveButton LeaveButton::For(int gameMode) {
    if (gameMode == GlobalData::PUZZLE_MODE) return {SceneNames::LevelSelect, "icon_map", Tr("Map")};
    return {SceneNames::HomeScene, "icon_home", Tr("Home")};
}
