#pragma once
#include "platform/Component.h"

// What the gameplay asks of the game scene's flow (fade, pause and end menus). The scene's
// controller lives with the scenes and implements it; the gameplay sees only this.
class IGameSceneController : public Component {
  public:
    // The board has finished loading: fade the scene in.
    virtual void ShowGameScene() {}
    // The back key before play began or after the game ended.
    virtual void UpdateBackClick() {}
    // The back key during play; also resumes a paused game.
    virtual void PauseGame() {}
    // The HUD's pause button reacts or not (off while a game-end sequence runs).
    virtual void SetPauseButtonInteractable(bool) {}
};
