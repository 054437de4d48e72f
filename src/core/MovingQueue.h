#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Sequence.h"

// Moves the object it sits on over frame time: to a world or local position along a straight
// line bent by an arc offset, into a point while shrinking, or to a scale. The moves are
// timed sequences; the calls replace whatever this component was running.
class MovingQueue : public Component {
  public:
    // Makes the sequence to run after a move; empty for none.
    using NextAction = std::function<Sequence()>;

    float TimeMoved = 0;  // total seconds moved over the object's life, never reset
    bool isMoving = false;

    void moveTo(Vector3 destination, float duration, Vector3 manipulate = {}, NextAction nextAction = {},
                float delayTime = 0);
    void moveToLocal(Vector3 destination, float duration, Vector3 manipulate = {},
                     NextAction nextAction = {});
    void SuckInto(Vector3 destination, float duration, Vector3 manipulate = {}, NextAction nextAction = {});

    // The sequences themselves. Another component may run them as its own, e.g.
    // bubble->StartSequence(queue->tweenTo(...)); they still move this component's object.
    Sequence tweenTo(Vector3 destination, float duration, Vector3 manipulate, NextAction nextAction,
                     float delayTime);
    Sequence tweenToLocal(Vector3 destination, float duration, Vector3 manipulate, NextAction nextAction);
    Sequence suckInto(Vector3 destination, float duration, Vector3 manipulate, NextAction nextAction);
    Sequence scaleTo(Vector3 scale, float duration);
};
