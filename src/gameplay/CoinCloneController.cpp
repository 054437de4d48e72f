/*
 * Moves a coin in a straight line to its target, then pays the shop and destroys the object.
 * StartMoving passes the payout along as a follow-up sequence, which the glide starts only on
 * arrival.
 */
#include "gameplay/CoinCloneController.h"

#include <algorithm>

#include "gameplay/ShopController.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

void CoinCloneController::StartMoving() {
    if (!targetPosition) return;
    // The point's world position, used as the coin's place under that point: the scene sets
    // the point where this lands on the counter.
    moveToLocal(targetPosition->transform().position(), FLIGHT_SECONDS, {}, Finish());
}

void CoinCloneController::moveToLocal(Vector3 destination, float duration, Vector3 manipulate,
                                      Sequence nextAction) {
    // Ends any earlier glide first, so two never write the position in the same frame.
    StopAllSequences();
    StartSequence(tweenToLocal(destination, duration, manipulate, std::move(nextAction)));
}

Sequence CoinCloneController::tweenToLocal(Vector3 destination, float speed, Vector3, Sequence nextAction) {
    float elapsed = 0;
    Vector3 start = transform().localPosition();
    while (true) {
        Vector3 here = transform().localPosition();
        // Closer than 0.1 counts as arrived and snaps into place; a coin that starts this near
        // pays at once.
        if (Vector3::Distance(here, destination) < 0.1f) {
            transform().setLocalPosition(destination);
            if (nextAction) StartSequence(std::move(nextAction));
            co_return;
        }
        elapsed += Time::deltaTime;
        float t = speed > 0 ? std::clamp(elapsed / speed, 0.f, 1.f) : 1.f;
        transform().setLocalPosition(start + (destination - start) * t);
        co_await NextFrame();
    }
}

Sequence CoinCloneController::Finish() {
    // Without a shop the payment is skipped, but the coin still goes away.
    if (ShopController* shop = ShopController::Instance) shop->GiveCoin(1);
    co_await NextFrame();
    Destroy(gameObject());
}
