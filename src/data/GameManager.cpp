#include "data/GameManager.h"

GameManager::GameManager() { currentInstance = this; }

// A record that goes away must not stay reachable through the static field.
GameManager::~GameManager() {
    if (currentInstance == this) currentInstance = nullptr;
}

void GameManager::ResetStatus() {
    CurrentScore = 0;
    CurrentHighScore = 0;
    EndlessLastScore = 0;
    EndlessTargetScore = 0;
    ComboCount = 0;
    CurrentResource = 0;
    RequiredResource = 1;
    RemainBubbleShoot = 69;
    StarTargets = {0, 0, 0};
    isComplete = false;
}
