#include "gameplay/ShopController.h"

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
    int balance = Utilities::PlayerPrefs::GetInt("Coin", 0) + amount;
    Utilities::PlayerPrefs::SetInt("Coin", balance);
    Utilities::PlayerPrefs::Flush();
    EventLog::Record("coin +" + std::to_string(amount) + " = " + std::to_string(balance));
}
