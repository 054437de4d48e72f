#pragma once
#include <cstdint>

// Ties a cache's frames to game frames: a frame may be drawn more than once (a partial redraw and
// a full one), and every draw of it must see the cache in the same state. NewFrame is true when
// gameFrame begins after an earlier one, which is when the cache ends its last frame.
class GameFrameSync {
  public:
    bool NewFrame(uint64_t gameFrame) {
        if (synced_ && gameFrame == last_) return false;
        const bool ended = synced_;
        synced_ = true;
        last_ = gameFrame;
        return ended;
    }

  private:
    bool synced_ = false;
    uint64_t last_ = 0;
};
