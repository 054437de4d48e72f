/*
 * Chooses scene, icon and label together from the session; the player's own level is tested first,
 * so its return scene wins even if the session also counts as a puzzle.
 */
#include "scenes/LeaveButton.h"

#include "data/OwnLevelPlay.h"
#include "platform/Translate.h"
#include "scenes/SceneNames.h"

LeaveButton LeaveButton::For(const GameSession& session) {
    if (const OwnLevelPlay::Game* own = OwnLevelPlay::Of(session))
        return {own->returnScene, "icon_back", Tr("Back")};
    if (session.puzzle()) return {SceneNames::LevelSelect, "icon_map", Tr("Map")};
    return {SceneNames::HomeScene, "icon_home", Tr("Home")};
}
