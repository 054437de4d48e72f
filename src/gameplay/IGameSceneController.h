#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class GameObject;

// What the gameplay asks of the game scene's flow (fade, pause and end menus). The scene's
// controller lives with the scenes and implements it; the gameplay sees only this.
class IGameSceneController : public Component {
  public:
    // The end-of-game menus and the dimming behind them; the scene sets them.
    Ref<GameObject> WinMenu, LoseMenu, PopupBackground;

    // The board has finished loading: fade the scene in.
    virtual void ShowGameScene() {}
    // The back key before play began or after the game ended.
    virtual void UpdateBackClick() {}
    // The back key during play; also resumes a paused game.
    virtual void PauseGame() {}
    // The HUD's pause button reacts or not (off while a game-end sequence runs).
    virtual void SetPauseButtonInteractable(bool) {}
    // Shows the rate prompt and runs onHide once it is closed. A flow without a rate prompt
    // goes straight on.
    virtual void ShowRateMenu(Sequence onHide) { StartSequence(std::move(onHide)); }
    // A button of the win or lose menu: 0 next level (or go on, endless), 1 restart, 2 home,
    // 3 the lose menu's second chance (more shots, play on).
    static constexpr int SECOND_CHANCE_ACTION = 3;
    virtual void DoAction(int) {}
};
