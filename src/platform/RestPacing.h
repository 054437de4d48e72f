#pragma once
#include <cstdint>

// When a frame loop may slow down to its calm rate: after the screen has shown nothing but ambient
// motion (AmbientMotion) for a while, with no input, nothing held down and no work waiting for
// frames. Any of those brings full speed back at once. Times in milliseconds.
class RestPacing {
  public:
    // How long the screen must have been quiet before the loop rests.
    static constexpr double kSettleMs = 600;

    struct Frame {
        double nowMs = 0;
        uint64_t otherChanges = 0;        // AmbientMotion::OtherChanges() after the frame
        bool drawnWithoutChange = false;  // drawn although no object changed (a picture arrived)
        bool input = false;               // pointer, key or window event in this frame
        bool held = false;                // a finger or button is down
        bool workWaiting = false;         // something that advances a step per frame is not done
    };
    // Notes a frame; true when the next one may wait for the calm rate.
    bool Rest(const Frame& frame);
    // Something outside the frames (an event that woke the loop) is activity too.
    void Wake(double nowMs) { quietSinceMs_ = nowMs; }

  private:
    bool seen_ = false;
    uint64_t otherChanges_ = 0;
    double quietSinceMs_ = 0;
};
