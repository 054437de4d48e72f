#include "data/OwnLevelPlay.h"

#include "data/GlobalData.h"
#include "data/MapData.h"

void OwnLevelPlay::Start(const MapData& record, Game game) {
    GlobalData::LoadLevelData();
    GlobalData::PreloadedMapData.insert_or_assign(LEVEL_NUMBER, record);
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(LEVEL_NUMBER);
    game_ = std::move(game);
}

const OwnLevelPlay::Game* OwnLevelPlay::Current() {
    if (!game_ || GlobalData::gameMode != GlobalData::PUZZLE_MODE ||
        GlobalData::GetCurrentLevel() != LEVEL_NUMBER || !GlobalData::FindLevel(LEVEL_NUMBER))
        return nullptr;
    return &*game_;
}
