/*
 * Polls the endless board's warning flag each frame and turns it into one pulse between 0 and 1,
 * which drives the line's alpha and thickness and the label's colour and size. No controller,
 * another kind of board, a paused game or an ended one all read as no warning. The line and the
 * label are each optional.
 */
#include "scenes/DangerWarning.h"

#include <cmath>

#include "board/BubbleBoardEndless.h"
#include "core/GameplaySound.h"
#include "gameplay/GameplayController.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"

namespace {
constexpr float kRestingAlpha = 0.55f;
constexpr float kPi = 3.14159265f;
constexpr float kRestingThickness = 1.0f, kFlashThickness = 2.2f;
}  // namespace

void DangerWarning::Update() {
    GameplayController* game = GameplayController::Instance;
    auto* board = game ? dynamic_cast<BubbleBoardEndless*>(game->_bubbleBoard.get()) : nullptr;
    const bool now = board && board->onWarning && !game->gameEnded && !game->gamePaused;
    // A pause ends the warning too, so resuming starts it afresh: the alarm sounds in this same
    // frame, because the countdown begins at zero.
    if (now && !warning_) {
        shownFor_ = 0;
        untilAlarm_ = 0;
    }
    warning_ = now;

    float pulse = 0;  // 0 resting .. 1 brightest
    if (warning_) {
        shownFor_ += Time::deltaTime;
        // At 4 flashes a second the pulse is 1 at 0 s, 0 at 0.125 s and 1 again at 0.25 s.
        pulse = 0.5f + 0.5f * std::cos(2 * kPi * FLASHES_PER_SECOND * shownFor_);
        untilAlarm_ -= Time::deltaTime;
        if (untilAlarm_ <= 0) {
            GameplaySound::Play(GameplaySound::sfxFailed2);
            // Adding keeps the overshoot: from -0.02 the next wait is 0.48 s, so long frames do
            // not slow the alarm's pace.
            untilAlarm_ += ALARM_SECONDS;
        }
    }
    if (SpriteRenderer* renderer = line.get()) {
        renderer->color = renderer->color.get().WithAlpha(
            warning_ ? kRestingAlpha + (1 - kRestingAlpha) * pulse : kRestingAlpha);
        Vector3 scale = renderer->transform().localScale();
        scale.y =
            warning_ ? kRestingThickness + (kFlashThickness - kRestingThickness) * pulse : kRestingThickness;
        renderer->transform().setLocalScale(scale);
    }
    if (TextMesh* text = label.get()) {
        if (text->gameObject()->activeSelf() != warning_) text->gameObject()->SetActive(warning_);
        text->color = {Mathf::Lerp(kFaceColor.r, kFlashColor.r, pulse),
                       Mathf::Lerp(kFaceColor.g, kFlashColor.g, pulse),
                       Mathf::Lerp(kFaceColor.b, kFlashColor.b, pulse), 1};
        const float size = 1 + kPulseGrowth * pulse;
        text->transform().setLocalScale({size, size, 1});
    }
}
