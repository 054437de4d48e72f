#pragma once
#include "platform/RestPacing.h"

// The browser's frame loop at two paces: the display's rate while anything but ambient motion
// is on screen, and a calm rate (kRestFps) once only the cat's breathing and the like is left.
// Each WebGL frame presented costs the browser many times our own drawing of it, and an idle
// level would otherwise present its looping animations at the display's rate. Any input on the
// page brings the display's rate back before its first frame.
namespace WebPacing {
inline constexpr int kRestFps = 20;

// Listens for input on the page (call once the frame loop is set up).
void Start();
// Input seen by the page since the last call.
bool TakeInput();
// After each frame: rests or wakes the loop.
void AfterFrame(const RestPacing::Frame& frame);
// The loop runs at the display's rate again, from the next display frame on.
void Wake();
}  // namespace WebPacing
