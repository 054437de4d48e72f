#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class GameObject;

// One flying coin: it glides to the coin counter's point, pays one coin there and goes away
// a frame later.
class CoinCloneController : public Component {
  public:
    static constexpr float FLIGHT_SECONDS = 0.5f;

    // What the coin flies to (the shop's coin destination point).
    Ref<GameObject> targetPosition;

    void StartMoving();
    // Stops the coin's sequences and glides it to a local position; manipulate has no effect.
    void moveToLocal(Vector3 destination, float duration, Vector3 manipulate, Sequence nextAction);

  private:
    Sequence tweenToLocal(Vector3 destination, float speed, Vector3 manipulate, Sequence nextAction);
    Sequence Finish();
};
