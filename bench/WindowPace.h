#pragma once
#include <chrono>
#include <thread>

// A window sleeps about 16 ms between frames, and in that time the rest of the machine takes the
// caches: the frame after the sleep runs many times slower than one run back to back. A cold
// benchmark sleeps as a window does and times the frame alone (register it with UseManualTime).
template <class Frame>
double TimeFrameAfterRest(bool cold, Frame&& frame) {
    if (cold) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    const auto start = std::chrono::steady_clock::now();
    frame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
