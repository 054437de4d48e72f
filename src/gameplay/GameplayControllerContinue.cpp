// A lost puzzle level's second chance: five more shots for coins, once a game, from the board
// as it was lost.
#include <string>

#include "core/EventLog.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"

bool GameplayController::SecondChanceOffered() const {
    const GameManager* game = GameManager::currentInstance;
    return session.mode == GlobalData::PUZZLE_MODE && outcome == Outcome::Lost && !secondChanceTaken_ &&
           levelError.empty() && game && game->RemainBubbleShoot <= 0;
}

bool GameplayController::TakeSecondChance() {
    ShopController* shop = ShopController::Instance;
    GameManager* game = GameManager::currentInstance;
    if (!SecondChanceOffered() || !shop || !shop->Pay(SECOND_CHANCE_PRICE)) return false;
    secondChanceTaken_ = true;
    // The defeat's menu sequence may still be counting the score up.
    StopSequence(defeatSequence_);
    game->RemainBubbleShoot += SECOND_CHANCE_SHOTS;
    EventLog::Record("continue +" + std::to_string(SECOND_CHANCE_SHOTS) + " shots for " +
                     std::to_string(SECOND_CHANCE_PRICE) + ", " + std::to_string(shop->CurrentCoin) +
                     " left");
    ResumePlay();
    SetState("state1", true);
    needUpdateHUD = true;
    UpdateHUD();
    return true;
}
