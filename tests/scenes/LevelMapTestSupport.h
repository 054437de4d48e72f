#pragma once
#include "platform/GameObject.h"
#include "scenes/LevelMapLink.h"
#include "scenes/LevelSelectController.h"

// The level-select map of the scene in progress, or null.
inline LevelSelectController* LevelMapInScene() {
    GameObject* o = GameObject::Find("LevelSelectController");
    return o ? o->GetComponent<LevelSelectController>() : nullptr;
}

// The play dialog asked of the map, 0 for none: the open map's waiting one, or else the one the
// next map scene will be made with.
inline int AskedPlayDialog() {
    if (const LevelSelectController* map = LevelMapInScene()) return map->needShowPlayDialog ? map->QueuedLevel : 0;
    return LevelMapLink::NextVisit().dialog.level;
}
