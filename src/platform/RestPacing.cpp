/*
 * Reports rest once 600 ms have passed since the last busy frame; the very first frame counts as
 * busy.
 */
#include "platform/RestPacing.h"

bool RestPacing::Rest(const Frame& frame) {
    const bool busy = !seen_ || frame.otherChanges != otherChanges_ || frame.drawnWithoutChange ||
                      frame.input || frame.held || frame.workWaiting;
    seen_ = true;
    otherChanges_ = frame.otherChanges;
    if (busy) quietSinceMs_ = frame.nowMs;
    return frame.nowMs - quietSinceMs_ >= kSettleMs;
}
