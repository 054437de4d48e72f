#include "scenes/LeaveButton.h"

#include "data/GlobalData.h"
#include "data/OwnLevelPlay.h"
#include "platform/Translate.h"
#include "scenes/SceneNames.h"

LeaveButton LeaveButton::For(int gameMode) {
    // A level of the player's own goes back to where it was started from (editor or shelf).
    if (const OwnLevelPlay::Game* own = OwnLevelPlay::Current())
        return {own->returnScene, "icon_back", Tr("Back")};
    if (gameMode == GlobalData::PUZZLE_MODE) return {SceneNames::LevelSelect, "icon_map", "Map"};
    return {SceneNames::HomeScene, "icon_home", "Home"};
}
