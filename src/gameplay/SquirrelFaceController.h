#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class Animator;
class GameObject;

// A rescued squirrel's face: on activation it glides to the counter in one second, plays
// "End" and goes away five seconds later.
class SquirrelFaceController : public Component {
  public:
    static constexpr double FINISH_SECONDS = 5.0;

    // What the face glides to; its world position is used as the face's local destination
    // under the counter, so the counter's frame must make the two agree.
    Ref<GameObject> targetPosition;

    // Stops the face's sequences and glides to destination (local), then runs nextAction.
    // duration and manipulate do not change the glide, which always takes one second.
    void moveToLocal(Vector3 destination, float duration, Vector3 manipulate, bool finishAfter);

  protected:
    void OnEnable() override;

  private:
    Sequence tweenToLocal(Vector3 destination, bool finishAfter);
    Sequence Finish();
};
