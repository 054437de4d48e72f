#include "platform/web/WebPacing.h"

#include <emscripten.h>

#include "platform/Time.h"

// page/library.js
extern "C" void bp_web_listen_for_input();

namespace {
RestPacing g_pacing;
bool g_resting = false;
bool g_input = false;
int g_askedRate = 60;  // the frame rate the game asked for, given back on waking

// Time::targetFrameRate is the rate the loop paces to: what steps a fixed amount per frame (a
// drifting cloud) keeps its speed on screen at either pace.
void Pace(bool rest) {
    g_resting = rest;
    if (rest) {
        g_askedRate = Time::targetFrameRate;
        Time::targetFrameRate = WebPacing::kRestFps;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / WebPacing::kRestFps);
    } else {
        Time::targetFrameRate = g_askedRate;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}
}  // namespace

namespace WebPacing {

void Start() { bp_web_listen_for_input(); }

bool TakeInput() {
    const bool seen = g_input;
    g_input = false;
    return seen;
}

void AfterFrame(const RestPacing::Frame& frame) {
    const bool rest = g_pacing.Rest(frame);
    // Within a frame the new timing applies from the next one.
    if (rest != g_resting) Pace(rest);
}

void Wake() {
    g_input = true;
    if (!g_resting) return;
    g_pacing.Wake(emscripten_get_now());
    Pace(false);
    // Outside a frame: the calm tick already waiting is dropped for the next display frame.
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
}

}  // namespace WebPacing

// Every input event on the page (WebPacing::Start).
extern "C" EMSCRIPTEN_KEEPALIVE void bp_web_wake() { WebPacing::Wake(); }
