#include "platform/web/WebLifecycle.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/World.h"
#include "platform/web/WebStorage.h"

namespace {
bool g_hidden = false;
double g_insetCss[4] = {0, 0, 0, 0};  // top, right, bottom, left
void (*g_flush)() = nullptr;
}  // namespace

namespace WebLifecycle {

bool PageHidden() { return g_hidden; }

void SetFlushOnHide(void (*flush)()) { g_flush = flush; }

SafeInsets SafeAreaPixels(int pixelW, int pixelH, double cssW, double cssH) {
    if (cssW < 1 || cssH < 1) return {};
    const double sx = pixelW / cssW, sy = pixelH / cssH;
    return {int(std::ceil(g_insetCss[0] * sy)), int(std::ceil(g_insetCss[1] * sx)),
            int(std::ceil(g_insetCss[2] * sy)), int(std::ceil(g_insetCss[3] * sx))};
}

void Vibrate(int milliseconds) {
    EM_ASM(
        {
            if (Module.bpVibrate) Module.bpVibrate($0);
        },
        milliseconds);
}

}  // namespace WebLifecycle

// page/app.js: the safe-area insets in CSS pixels, at the start and whenever the screen turns.
extern "C" EMSCRIPTEN_KEEPALIVE void bp_web_safe_area(double top, double right, double bottom, double left) {
    const double given[4] = {top, right, bottom, left};
    for (int i = 0; i < 4; ++i) g_insetCss[i] = std::isfinite(given[i]) ? std::max(0.0, given[i]) : 0.0;
}

// page/app.js: the page was hidden (1) or shown again (0).
extern "C" EMSCRIPTEN_KEEPALIVE void bp_web_page_hidden(int hidden) {
    if (bool(hidden) == g_hidden) return;
    g_hidden = hidden != 0;
    Device::SetInBackground(g_hidden);
    if (!g_hidden) {
        Debug::Log("The page is shown again");
        return;
    }
    // The browser stops the frame callbacks of a hidden page: one frame now lets the game pause
    // as it does in the background before the page sleeps, then everything is written out.
    World::Get().Frame(0.0f);
    if (g_flush) g_flush();
    WebStorage::SyncNow();
    Debug::Log("The page is hidden: the game is paused and its progress written");
}
