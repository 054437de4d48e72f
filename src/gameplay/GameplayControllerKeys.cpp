// Keyboard and game-controller aiming, shooting and swapping.
#include <algorithm>
#include <cmath>

#include "gameplay/GameplayController.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PressTaker.h"
#include "platform/Time.h"

namespace {
// The touch area keeps aims at least 10 degrees above the horizontal; the keys stay inside it.
constexpr float kFlattestAim = 11;
// A tap turns the aim one degree; a held key starts slowly, after a moment, and speeds up.
constexpr float kTapDegrees = 1;
constexpr float kHoldDelay = 0.25f;
constexpr float kSlowDegreesPerSecond = 12, kFastDegreesPerSecond = 90, kSpeedUpPerSecond = 80;
constexpr float kStickDegreesPerSecond = 110;
// How far along the aim the keys point: far enough to clear the area's lower edge at the
// flattest aim, near enough to stay inside its sides.
constexpr float kAimReach = 3, kAimHalfWidth = 2.25f;
}  // namespace

Vector3 GameplayController::KeyAimPoint() const {
    Vector3 from = LoadedPosition ? LoadedPosition->transform().position() : Vector3{};
    const float radians = keyAimDegrees * 3.1415927f / 180.f;
    const float c = std::cos(radians), s = std::sin(radians);
    const float reach = std::min(kAimReach, kAimHalfWidth / std::max(std::fabs(c), 1e-3f));
    return {from.x + c * reach, from.y + s * reach, from.z};
}

void GameplayController::UpdateKeyInput() {
    // The pointer has the aim while it is pressed.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) || Input::touchCount() > 0) {
        keyAiming = false;
        keyHeldSeconds_ = 0;
        return;
    }
    // An open modal panel (the shop) takes the arrows and Return to choose in it; the aim waits
    // until it closes.
    if (PressTaker::AnyModalActive()) {
        keyHeldSeconds_ = 0;
        return;
    }
    const bool left = Input::GetKey(KeyCode::LeftArrow), right = Input::GetKey(KeyCode::RightArrow);
    const int turn = (left ? 1 : 0) - (right ? 1 : 0);  // left turns the aim anticlockwise
    const float before = keyAimDegrees;
    bool aimKey = false;
    if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetKeyDown(KeyCode::RightArrow)) {
        // From the presses, not the held keys: a quick tap may be released within the same frame.
        const int tapTurn = (Input::GetKeyDown(KeyCode::LeftArrow) ? 1 : 0) -
                            (Input::GetKeyDown(KeyCode::RightArrow) ? 1 : 0);
        keyAimDegrees += float(tapTurn) * kTapDegrees;
        keyHeldSeconds_ = 0;
        aimKey = true;
    } else if (turn != 0) {
        keyHeldSeconds_ += Time::deltaTime;
        if (keyHeldSeconds_ > kHoldDelay) {
            float speed =
                std::min(kFastDegreesPerSecond,
                         kSlowDegreesPerSecond + kSpeedUpPerSecond * (keyHeldSeconds_ - kHoldDelay));
            keyAimDegrees += float(turn) * speed * Time::deltaTime;
        }
        aimKey = true;
    } else {
        keyHeldSeconds_ = 0;
    }
    if (Input::GetKeyDown(KeyCode::UpArrow)) {
        keyAimDegrees = 90;
        aimKey = true;
    }
    if (float stick = Input::horizontalAxis(); stick != 0) {
        keyAimDegrees -= stick * kStickDegreesPerSecond * Time::deltaTime;
        aimKey = true;
    }
    keyAimDegrees = std::clamp(keyAimDegrees, kFlattestAim, 180 - kFlattestAim);

    // An aim the pointer left behind (its release found no bullet ready) is taken over by the
    // keys; otherwise the keys would wait for a release that never comes.
    const bool keysHaveAim = _usingArrow && keyAiming;
    if (aimKey && !keysHaveAim) {
        TouchBegan(KeyAimPoint());
        keyAiming = _usingArrow;
    } else if (keyAiming && keyAimDegrees != before) {
        TouchMoved(KeyAimPoint());
    }
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) {
        if (!(_usingArrow && keyAiming)) {
            TouchBegan(KeyAimPoint());
            keyAiming = _usingArrow;
        }
        if (keyAiming) {
            TouchEnded(KeyAimPoint());
            // A release that finds no bullet ready keeps the aim, as a finger's would.
            keyAiming = _usingArrow;
        }
    }
    if ((Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::DownArrow)) && WaitingPosition)
        TouchBegan(WaitingPosition->transform().position());
}
