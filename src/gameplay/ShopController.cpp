#include "gameplay/ShopController.h"

#include "data/CoinBalance.h"
#include "data/PlayerPrefs.h"
#include "gameplay/EventLog.h"

void ShopController::Awake() { Instance = this; }

void ShopController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopController::ActiveShop() {
    shopActive = true;
    if (ShopButton) ShopButton->SetActive(true);
}

void ShopController::SpawnCoinAt(Vector3) { GiveCoin(1); }

void ShopController::GiveCoin(int amount) {
    int balance = CoinBalance::Add(amount);
    Utilities::PlayerPrefs::Flush();
    EventLog::Record("coin +" + std::to_string(amount) + " = " + std::to_string(balance));
}
