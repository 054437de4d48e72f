#pragma once
#include <array>
#include <cstdint>

// The record of the game in progress: score, counters and the level's targets. A new one is
// made at every game start and becomes currentInstance. Whoever constructs it owns it.
class GameManager {
  public:
    static inline GameManager* currentInstance = nullptr;

    int32_t CurrentScore = 0;
    int32_t CurrentHighScore = 0;
    int32_t EndlessLastScore = 0;
    int32_t EndlessTargetScore = 0;
    int32_t ComboCount = 0;
    int32_t CurrentResource = 0;
    int32_t RequiredResource = 1;
    int32_t RemainBubbleShoot = 69;
    std::array<int32_t, 3> StarTargets{0, 0, 0};
    bool isComplete = false;

    GameManager();
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    void ResetStatus();
};
