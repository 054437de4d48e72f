/*
 * Keeps one LevelMapVisit at file scope, so it outlives the scenes that fill it and read it.
 */
#include "scenes/LevelMapLink.h"

#include <algorithm>
#include <string>

#include "data/GlobalData.h"
#include "data/ProgressStore.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameLink.h"

namespace {
// The one value carried from map scene to map scene.
LevelMapVisit nextVisit;
}  // namespace

// Caps the level before the lookups, so stars and score belong to the level the dialog names.
LevelMapVisit::Dialog LevelMapVisit::Dialog::For(int level) {
    level = std::min(level, GlobalData::LEVEL_COUNT);
    return {level, ProgressStore::LevelStars(level), ProgressStore::LevelHighScore(level)};
}

namespace LevelMapLink {

void ShowPlayDialog(int level) {
    // Replaces a request still waiting; lastVisit is left alone.
    nextVisit.dialog = LevelMapVisit::Dialog::For(level);
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

void ClearUnlockNotice() { GameLink::Run().ClearUnlock(); }

LevelMapVisit& NextVisit() { return nextVisit; }

}  // namespace LevelMapLink
