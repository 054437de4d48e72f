#include "platform/web/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/AmbientMotion.h"
#include "platform/AudioOutput.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SdlFrameRenderer.h"
#include "platform/sdl/SvgRasterizer.h"
#include "platform/sdl/WindowEvents.h"
#include "platform/web/WebFrameStats.h"
#include "platform/web/WebLifecycle.h"
#include "platform/web/WebPacing.h"
#include "platform/web/WebStorage.h"

namespace {

// A phone's density is used up to this ratio, and the canvas up to this many pixels: beyond them
// the fill cost would drop the frame rate without a visibly sharper picture.
constexpr double kMaxPixelRatio = 2.0;
constexpr double kMaxCanvasPixels = 1440.0 * 2560.0;

// Browser back navigation (page.js) pressed the game's back key: down on one frame, up on the next.
int g_backPresses = 0;
bool g_backHeld = false;

struct BrowserRun {
    RunOptions options;
    std::function<void(int)> finished;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect viewport{0, 0, 1, 1};
    int pixelW = 0, pixelH = 0;
    bool quit = false, redraw = true, ok = true, firstShown = false;
    // This frame drew although no object changed (a picture drawn in the background arrived).
    bool drawnWithoutChange = false;
    uint64_t changesSeen = 0;  // DrawChanges::count at the last frame's drawing
    double lastMs = 0;
    double startMs = 0;
    double cssW = 1, cssH = 1;  // the canvas on the page, as last asked
    int outW = 1, outH = 1;     // the drawing buffer
    int layoutChanges = -1;
    unsigned framesSinceLayout = 0;
    WebFrameStats stats;
    std::string scene;
};

BrowserRun* g_run = nullptr;

// One finger plays: while it is down, other fingers are dropped before the game sees them (a palm
// or a second finger on a phone must not move the aim or shoot).
int KeepFirstFinger(void*, SDL_Event* event) {
    static bool down = false;
    static SDL_FingerID primary = 0;
    if (event->type != SDL_FINGERDOWN && event->type != SDL_FINGERMOTION && event->type != SDL_FINGERUP)
        return 1;
    const SDL_FingerID id = event->tfinger.fingerId;
    if (event->type == SDL_FINGERDOWN) {
        if (down) return id == primary ? 1 : 0;
        down = true;
        primary = id;
        return 1;
    }
    if (!down || id != primary) return 0;
    if (event->type == SDL_FINGERUP) down = false;
    return 1;
}

// Resizes, turns and zooms seen by the page: asking the page for the canvas's size is a layout
// query, a real share of a phone's frame, so it is asked again only after one of them (and twice a
// second, for a change no event told of).
EM_JS(int, bp_layout_changes, (), {
    if (!Module.bpLayoutChanges) {
        Module.bpLayoutChanges = 1;
        var bump = function() { Module.bpLayoutChanges++; };
        window.addEventListener("resize", bump);
        window.addEventListener("orientationchange", bump);
        if (window.visualViewport) window.visualViewport.addEventListener("resize", bump);
    }
    return Module.bpLayoutChanges;
});
constexpr unsigned kLayoutCheckFrames = 30;

// The canvas's size on the page in CSS pixels, and the drawing size for this screen's density.
void CanvasPixels(double& cssW, double& cssH, int& width, int& height) {
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    cssW = std::max(1.0, cssW);
    cssH = std::max(1.0, cssH);
    double ratio = std::min(kMaxPixelRatio, std::max(1.0, emscripten_get_device_pixel_ratio()));
    ratio = std::min(ratio, std::max(1.0, std::sqrt(kMaxCanvasPixels / (cssW * cssH))));
    width = std::max(1, int(std::lround(cssW * ratio)));
    height = std::max(1, int(std::lround(cssH * ratio)));
}

// A resize or turn of the phone is a new screen shape, handled like the first one.
void Layout(BrowserRun& run) {
    const int changes = bp_layout_changes();
    if (changes != run.layoutChanges || ++run.framesSinceLayout >= kLayoutCheckFrames) {
        run.layoutChanges = changes;
        run.framesSinceLayout = 0;
        int w = 0, h = 0;
        CanvasPixels(run.cssW, run.cssH, w, h);
        if (w != run.pixelW || h != run.pixelH) {
            run.pixelW = w;
            run.pixelH = h;
            SDL_SetWindowSize(run.window, w, h);
            run.redraw = true;
        }
        run.outW = w;
        run.outH = h;
        SDL_GetRendererOutputSize(run.renderer, &run.outW, &run.outH);
    }
    const int rw = run.outW, rh = run.outH;
    run.viewport = FitViewportInSafeArea(rw, rh, WebLifecycle::SafeAreaPixels(rw, rh, run.cssW, run.cssH),
                                         run.options.bottomBandPoints, Screen::bottomBand);
    Screen::width = run.viewport.w;
    Screen::height = run.viewport.h;
    Input::NoteScreenSize(Screen::width, Screen::height);
}

void Finish(BrowserRun& run) {
    emscripten_cancel_main_loop();
    World::Get().SetInputHook(nullptr);
    World::Get().SetRenderHook(nullptr);
    WebStorage::SyncIfChanged(true);
    run.stats.Print();
    if (run.finished) run.finished(run.ok ? 0 : 1);
}

void Tick(void*) {
    BrowserRun& run = *g_run;
    const double now = emscripten_get_now();
    float dt = run.options.fixedFrameTime ? 1.0f / 60.0f : float((now - run.lastMs) / 1000.0);
    run.lastMs = now;
    run.drawnWithoutChange = false;
    World::Get().Frame(dt);
    run.stats.Add(emscripten_get_now() - now);
    // The bot's game keeps the display's rate: nothing of it is ambient.
    if (!run.options.fixedFrameTime) {
        RestPacing::Frame frame;
        frame.nowMs = emscripten_get_now();
        frame.otherChanges = AmbientMotion::OtherChanges();
        frame.drawnWithoutChange = run.drawnWithoutChange;
        frame.input = WebPacing::TakeInput();
        frame.held = Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButton(1) ||
                     Input::GetMouseButton(2);
        frame.workWaiting = AudioOutput::Get().waiting();
        WebPacing::AfterFrame(frame);
    }
    // The page (and its tests) can follow the player through the scenes.
    if (SceneManager::ActiveSceneName() != run.scene) {
        run.scene = SceneManager::ActiveSceneName();
        std::printf("bubblepaws-scene %s\n", run.scene.c_str());
        std::fflush(stdout);
    }
    WebStorage::SyncIfChanged();
    bool more = !run.quit && !Device::QuitRequested() &&
                !(run.options.frames && Time::frameCount >= *run.options.frames);
    if (more && run.options.afterFrame && !run.options.afterFrame()) more = false;
    if (!more) Finish(run);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bp_web_back() {
    ++g_backPresses;
    WebPacing::Wake();
}
// The work of one frame so far (ms; -1 past the last), for measurements (tools/measure_web.py).
extern "C" EMSCRIPTEN_KEEPALIVE double bp_web_frame_work_ms(int frame) {
    return g_run && frame >= 0 && size_t(frame) < g_run->stats.count() ? g_run->stats.At(size_t(frame)) : -1;
}
// Frames whose picture changed and was presented, for measurements.
extern "C" EMSCRIPTEN_KEEPALIVE int bp_web_frames_drawn() { return g_run ? int(g_run->stats.drawn()) : 0; }
// page/library.js: keeps the JavaScript helpers SDL calls.
extern "C" void bp_web_keep_sdl_helpers();

void RunInBrowser(const RunOptions& options, std::function<void(int)> finished) {
    g_run = new BrowserRun{};  // lives as long as the page
    BrowserRun& run = *g_run;
    run.options = options;
    run.finished = std::move(finished);
    run.startMs = emscripten_get_now();
    bp_web_keep_sdl_helpers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("The page's canvas cannot be used: ") + SDL_GetError());
        if (run.finished) run.finished(1);
        return;
    }
    // The browser's rasteriser takes tens of milliseconds for a big picture: those are drawn on a
    // worker, so no frame waits for one.
    SvgRasterizer::SetDrawingInBackground(true);
    FontCache::SetReuseWhileResizing(true);
    // Every draw costs WebGL state calls: small pictures share textures so draws batch.
    SvgRasterizer::SetSharingTextures(true);
    FontCache::SetSharingTextures(true);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetEventFilter(KeepFirstFinger, nullptr);
    CanvasPixels(run.cssW, run.cssH, run.pixelW, run.pixelH);
    run.window = SDL_CreateWindow("Bubble Paws", 0, 0, run.pixelW, run.pixelH, 0);
    if (run.window) run.renderer = SDL_CreateRenderer(run.window, -1, SDL_RENDERER_ACCELERATED);
    if (run.window && !run.renderer) {
        Debug::LogWarning(std::string("No WebGL (") + SDL_GetError() + "); drawing in software");
        run.renderer = SDL_CreateRenderer(run.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!run.renderer) {
        Debug::LogError(std::string("Could not create a renderer: ") + SDL_GetError());
        if (run.finished) run.finished(1);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(run.renderer, &info);
    Debug::Log(std::string("Renderer: ") + (info.name ? info.name : "?"));
    Layout(run);
    if (run.options.start) run.options.start();
    World::Get().SetInputHook([] {
        BrowserRun& r = *g_run;
        Layout(r);
        PointerMap map{r.viewport, 1, 1, std::max(1, r.pixelW), std::max(1, r.pixelH)};
        PumpWindowEvents(r.window, map, r.quit, r.redraw);
        // The page's visibility, not the window focus SDL reports, is the background here.
        Device::SetInBackground(WebLifecycle::PageHidden());
        if (g_backHeld) {
            Input::KeyUp(KeyCode::Escape);
            g_backHeld = false;
        } else if (g_backPresses > 0) {
            --g_backPresses;
            Input::KeyDown(KeyCode::Escape);
            g_backHeld = true;
        }
    });
    World::Get().SetRenderHook([] {
        BrowserRun& r = *g_run;
        // The canvas keeps its pixels between frames (linked with GL_TESTING, which asks WebGL to preserve
        // them): only what changed is drawn again, and an unchanged picture not at all.
        static std::vector<SDL_Rect> changed;
        const bool objectsChanged = DrawChanges::count != r.changesSeen;
        r.changesSeen = DrawChanges::count;
        if (RenderWorldChangedRegions(r.renderer, r.viewport, r.redraw, changed) == 0) return;
        r.drawnWithoutChange = !objectsChanged;
        r.redraw = false;
        SDL_RenderPresent(r.renderer);
        r.stats.NoteDrawn();
        if (!r.firstShown) {
            r.firstShown = true;
            Debug::Log("First frame on screen " + std::to_string(int(emscripten_get_now() - r.startMs)) +
                       " ms after start");
            EM_ASM({
                if (Module.bpFirstFrame) Module.bpFirstFrame();
            });
        }
    });
    run.lastMs = emscripten_get_now();
    emscripten_set_main_loop_arg(Tick, nullptr, 0, 0);
    WebPacing::Start();
}
