// A lost puzzle level's second chance: five more shots for coins, once a game, from the board
// as it was lost.
#include <string>

#include "core/EventLog.h"
#include "data/GameManager.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"

bool GameplayController::SecondChanceOffered() const {
    const GameManager* game = GameManager::currentInstance;
    return game && rules.SecondChanceOffered(*game, session.mode, levelError.empty());
}

bool GameplayController::TakeSecondChance() {
    ShopController* shop = ShopController::Instance;
    GameManager* game = GameManager::currentInstance;
    if (!SecondChanceOffered() || !shop || !shop->Pay(GameRules::SECOND_CHANCE_PRICE)) return false;
    // The defeat's menu sequence may still be counting the score up.
    StopSequence(defeatSequence_);
    rules.TakeSecondChance(*game);
    EventLog::Record("continue +" + std::to_string(GameRules::SECOND_CHANCE_SHOTS) + " shots for " +
                     std::to_string(GameRules::SECOND_CHANCE_PRICE) + ", " +
                     std::to_string(shop->CurrentCoin) + " left");
    ResumePlay();
    SetState("state1", true);
    needUpdateHUD = true;
    UpdateHUD();
    return true;
}
