#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

class GameObject;
class GameplayController;

// Shows the lose menu's second-chance button while the game offers one (a puzzle level lost
// for want of shots, not yet taken this game). Presentation only: the game decides and pays.
class SecondChanceOffer : public Component {
  public:
    Ref<GameplayController> game;
    Ref<GameObject> button;

  protected:
    void Update() override;
};
