// A lost puzzle level's second chance: five more shots for coins, once a game, from the board
// as it was lost.
#include <string>

#include "core/EventLog.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"

bool GameplayController::SecondChanceOffered() const { return state.SecondChanceOffered(levelError.empty()); }

bool GameplayController::TakeSecondChance() {
    ShopController* shop = ShopController::Instance;
    if (!SecondChanceOffered() || !shop || !shop->Pay(GameRules::SECOND_CHANCE_PRICE)) return false;
    // The defeat's menu sequence may still be counting the score up.
    StopSequence(defeatSequence_);
    state.TakeSecondChance();
    EventLog::Record("continue +" + std::to_string(GameRules::SECOND_CHANCE_SHOTS) + " shots for " +
                     std::to_string(GameRules::SECOND_CHANCE_PRICE) + ", " +
                     std::to_string(shop->CurrentCoin) + " left");
    ResumePlay();
    view.SetCatState("state1", true);
    needUpdateHUD = true;
    UpdateHUD();
    return true;
}
