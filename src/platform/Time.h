#pragma once
#include <cstdint>

// Frame timing, advanced by the frame loop.
struct Time {
    static inline float deltaTime = 0;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;
    static inline float timeScale = 1;
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline uint64_t frameCount = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline uint64_t fixedStepCount = 0;
    static inline int targetFrameRate = 60;     // frames per second the backend paces to
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        timeScale = 1;
        time = unscaledTime = 0;
        frameCount = fixedStepCount = 0;
        targetFrameRate = 60;
    }
};
