/*
 * Runs a face's life as chained sequences: activation starts the glide, arrival starts the finish,
 * and the finish credits the counter on the parent before destroying the object.
 */
#include "gameplay/SquirrelFaceController.h"

#include <algorithm>

#include "gameplay/SquirrelCounterController.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
constexpr float kArrivalDistance = 0.1f;
}  // namespace

void SquirrelFaceController::OnEnable() {
    GameObject* target = targetPosition.get();
    // Without a target the face's own position is the destination, so the first distance check
    // succeeds and it finishes at once.
    Vector3 destination = target ? target->transform().position() : transform().localPosition();
    moveToLocal(destination, 1.0f, {}, true);
}

void SquirrelFaceController::moveToLocal(Vector3 destination, float duration, Vector3 manipulate,
                                         bool finishAfter) {
    (void)duration, (void)manipulate;
    // An earlier glide must stop first, or two sequences would both write the position.
    StopAllSequences();
    StartSequence(tweenToLocal(destination, finishAfter));
}

Sequence SquirrelFaceController::tweenToLocal(Vector3 destination, bool finishAfter) {
    float elapsed = 0;
    const Vector3 start = transform().localPosition();
    while (true) {
        // Snaps once within 0.1: a 2-unit glide ends after its share passes 0.95, and a start
        // already that close ends without waiting a frame.
        if ((transform().localPosition() - destination).magnitude() < kArrivalDistance) {
            transform().setLocalPosition(destination);
            if (finishAfter) StartSequence(Finish());
            co_return;
        }
        elapsed += Time::deltaTime;
        // The share is the elapsed time itself: the glide takes one second at any distance.
        transform().setLocalPosition(start + (destination - start) * std::clamp(elapsed, 0.0f, 1.0f));
        co_await NextFrame();
    }
}

Sequence SquirrelFaceController::Finish() {
    if (Animator* animator = GetComponent<Animator>()) animator->Play("End");
    if (Transform* parent = transform().parent())
        if (auto* counter = parent->gameObject()->GetComponent<SquirrelCounterController>())
            counter->AddRescued();
    // The rescue is already counted by now; the wait only delays the removal.
    co_await Wait(FINISH_SECONDS);
    Destroy(gameObject());
}
