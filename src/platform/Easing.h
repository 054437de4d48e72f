#pragma once

// Easing curves: map a tween's progress t in [0, 1] to the share of the way covered.
// Back curves overshoot (below 0 or above 1) on purpose.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    Default = OutQuad,  // what a tween uses when no curve is chosen
};

namespace Easing {
// t is clamped to [0, 1]; every curve gives 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
}  // namespace Easing
