#include "gameplay/LittleSquirrelController.h"

#include <algorithm>

#include "board/IBoardController.h"
#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
constexpr float kLandingDistance = 0.05f;
constexpr float kDieAfterLanding = 0.5f;
}  // namespace

void LittleSquirrelController::PlayAnimation(const char* name) {
    if (Animation* animation = GetComponent<Animation>()) animation->Play(name);
}

void LittleSquirrelController::Start() {
    PlayAnimation("Dropping");
    const Vector3 at = transform().position();
    // A figure outside a game glides as in a puzzle game.
    const IBoardController* game = IBoardController::Current();
    const GlobalData::GameMode mode = game ? game->session.mode : GlobalData::PUZZLE_MODE;
    if (mode == GlobalData::PUZZLE_MODE) {
        StartSequence(moveTo({Random::Range(-2.0f, 2.0f), GROUND_Y, at.z}, GLIDE_SECONDS));
    } else if (mode == GlobalData::ENDLESS_MODE) {
        size_t n = publicList.size();
        if (n >= size_t(ENDLESS_PLACES)) {
            // The figure that took this place six arrivals ago makes room.
            if (LittleSquirrelController* previous = publicList[n - ENDLESS_PLACES].get())
                previous->PlayAnimation("FadeoutAndDie");
            n %= size_t(ENDLESS_PLACES);
        }
        StartSequence(moveTo({FIRST_PLACE_X + PLACE_SPACING * float(n), GROUND_Y, at.z}, GLIDE_SECONDS));
        publicList.push_back(this);
    }
}

Sequence LittleSquirrelController::moveTo(Vector3 destination, float duration) {
    return Glide(destination, duration, false);
}

Sequence LittleSquirrelController::moveToAndDie(Vector3 destination, float duration) {
    return Glide(destination, duration, true);
}

Sequence LittleSquirrelController::Glide(Vector3 destination, float duration, bool dieAfter) {
    noSquirrelFlying = false;
    float elapsed = 0;
    const Vector3 start = transform().position();
    while (true) {
        Vector3 at = transform().position();
        if ((at - destination).magnitude() < kLandingDistance) {
            transform().setPosition(destination);
            PlayAnimation("Landing");
            noSquirrelFlying = true;
            if (dieAfter) Destroy(gameObject(), kDieAfterLanding);
            co_return;
        }
        elapsed += Time::deltaTime;
        float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        transform().setPosition(start + (destination - start) * t);
        co_await NextFrame();
    }
}
