/*
 * Brings a rescued figure from where it appears down to its place on the ground. Start picks the
 * destination from the game mode and starts moveTo, which, like moveToAndDie, only wraps Glide.
 * Glide moves the figure a step each frame and ends it with the landing clip. Endless figures
 * share the view's rescuedSquirrels list, whose length decides the next place.
 */
#include "gameplay/LittleSquirrelController.h"

#include <algorithm>
#include <vector>

#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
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
    GameplayController* game = GameplayController::Instance;
    const GlobalData::GameMode mode = game ? game->session.mode : GlobalData::PUZZLE_MODE;
    if (mode == GlobalData::PUZZLE_MODE) {
        StartSequence(moveTo({Random::Range(-2.0f, 2.0f), GROUND_Y, at.z}, GLIDE_SECONDS));
    } else if (mode == GlobalData::ENDLESS_MODE) {
        std::vector<Ref<LittleSquirrelController>>& line = game->view.rescuedSquirrels;
        size_t n = line.size();
        // The list only grows here, so its length counts the arrivals and the last six entries are
        // the current holders. With 7 in it, line[1] fades out and the newcomer gets place 7 % 6 =
        // 1, at x = -1.74 + 0.7 = -1.04.
        if (n >= size_t(ENDLESS_PLACES)) {
            // The figure that took this place six arrivals ago makes room.
            if (LittleSquirrelController* previous = line[n - ENDLESS_PLACES].get())
                previous->PlayAnimation("FadeoutAndDie");
            n %= size_t(ENDLESS_PLACES);
        }
        StartSequence(moveTo({FIRST_PLACE_X + PLACE_SPACING * float(n), GROUND_Y, at.z}, GLIDE_SECONDS));
        line.push_back(this);
    }
}

void LittleSquirrelController::SetGliding(bool gliding) {
    if (GameplayController* game = GameplayController::Instance) game->view.noSquirrelFlying = !gliding;
}

Sequence LittleSquirrelController::moveTo(Vector3 destination, float duration) {
    return Glide(destination, duration, false);
}

Sequence LittleSquirrelController::moveToAndDie(Vector3 destination, float duration) {
    return Glide(destination, duration, true);
}

Sequence LittleSquirrelController::Glide(Vector3 destination, float duration, bool dieAfter) {
    SetGliding(true);
    float elapsed = 0;
    const Vector3 start = transform().position();
    while (true) {
        Vector3 at = transform().position();
        // Checked before moving, so a figure that starts within 0.05 of its destination lands
        // without waiting a frame. The exact destination is then set to remove the remaining gap.
        if ((at - destination).magnitude() < kLandingDistance) {
            transform().setPosition(destination);
            PlayAnimation("Landing");
            SetGliding(false);
            if (dieAfter) Destroy(gameObject(), kDieAfterLanding);
            co_return;
        }
        elapsed += Time::deltaTime;
        // Progress is measured from the fixed start, not from the last step: 0.75 s of a 3 s glide
        // gives 0.25. A duration of zero or less goes straight to the end.
        float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        transform().setPosition(start + (destination - start) * t);
        co_await NextFrame();
    }
}
