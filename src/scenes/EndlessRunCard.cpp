/*
 * Polls the run each frame: it notes the stored best once the game has started, then fills the
 * record line and stamp once per opening of the lose menu.
 */
#include "scenes/EndlessRunCard.h"

#include <algorithm>
#include <string>

#include "data/GameManager.h"
#include "gameplay/GameplayController.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/Text.h"
#include "platform/Translate.h"

void EndlessRunCard::Update() {
    const GameplayController* game = GameplayController::Instance;
    const GameManager* record = GameManager::currentInstance;
    if (!game || !record || !game->gameStarted) return;
    if (!noted_) {
        noted_ = true;
        bestAtStart_ = record->CurrentHighScore;
    }
    const GameObject* menu = loseMenu.get();
    const bool open = menu && menu->activeInHierarchy();
    if (!open) {
        // Closing the menu rearms the fill, so a later opening shows fresh numbers.
        filled_ = false;
        return;
    }
    if (filled_) return;
    filled_ = true;
    // The larger of the two is right whether or not the stored best already includes this run.
    const int best = std::max(record->CurrentHighScore, record->CurrentScore);
    // Equalling the old best earns no stamp: from 500, a run needs 501.
    beaten_ = record->CurrentScore > bestAtStart_;
    if (Text* line = bestLine.get()) line->text = WithCount(Tr("Endless best: {}"), best);
    if (GameObject* stamp = newBestStamp.get()) {
        stamp->SetActive(beaten_);
        if (beaten_)
            if (auto* animation = stamp->GetComponent<Animation>()) animation->Play("ShrinkToOne");
    }
}
