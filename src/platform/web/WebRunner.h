#pragma once
#include <functional>

#include "platform/sdl/AppRunner.h"

// The browser's frame loop: the game window is the page's canvas, and the browser's frame
// callback drives one game frame at a time (emscripten_set_main_loop), never a blocking loop.
// Uses of RunOptions: frames, fixedFrameTime, bottomBandPoints, start, afterFrame.
// Returns at once; finished(exitCode) runs when the run ends (budget, afterFrame, Device::Quit).
void RunInBrowser(const RunOptions& options, std::function<void(int)> finished);
