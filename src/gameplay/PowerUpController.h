#pragma once
#include "gameplay/GameRules.h"
#include "platform/Component.h"
#include "platform/Object.h"

class GameObject;

class Button;
class Slider;

// The power meter: a second way to the shop's power-ups, paid from a meter instead of coins.
// A slider shows the meter; the power button opens a selection panel (pausing the game while
// it is open) with four buttons. The meter fills from play: every point scored adds
// PROGRESS_PER_POINT, so half a meter (a wild or a bomb bubble) takes 500 points.
class PowerUpController : public Component {
  public:
    // The meter's rules are GameRules::PowerMeter's; this shows them and takes the presses.
    static constexpr float PROGRESS_FULL = GameRules::PowerMeter::FULL;
    static constexpr float PROGRESS_PER_POINT = GameRules::PowerMeter::PER_POINT;

    Ref<Slider> PowerFiller;
    Ref<Button> PowerButton;
    Ref<GameObject> PowerUpSelectPanel;
    Ref<Button> BtnBomb, BtnWild, BtnUpgradeArrow, BtnMoreTurn;
    // How full the meter is: the game's (GameState::powerMeter).
    float& progress();
    // The meter of the game in play, so the back key can close its panel.
    static inline PowerUpController* Instance = nullptr;

    void UpdatePower();
    void ShowPowerPanel();
    void HidePowerPanel();
    void ChoosePower(int power);

    void Update() override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ActivePowerButton(int phase);
    bool gameplayStatePaused = false;
    // A meter outside a game fills from nothing.
    float noGame_ = 0;
};
