#include "platform/sdl/AppRunner.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/DrawChanges.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/RestPacing.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrameRenderer.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/TextMeasurer.h"
#include "platform/sdl/WindowEvents.h"
#include "platform/sdl/WindowModes.h"

namespace {

// Set while the program's statics are made, before main: about when the process started.
const auto g_processStart = std::chrono::steady_clock::now();

bool ContainsAny(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (text.find(w) != std::string::npos) return true;
    return false;
}

// GL on a CPU rasteriser (llvmpipe under Xvfb, say) costs several times what SDL's own software
// renderer does for this kind of 2D scene, so it is used only on a real GPU.
// Loading the GL driver only to find it runs on the CPU costs a good part of the start-up, so a
// display found without a GPU is remembered and probed again only every tenth start.
constexpr int kSoftwareProbeEvery = 10;

// Frames a second of a screen resting with nothing changing (RunWindow).
constexpr int kRestFps = 15;

std::string DisplayKey() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return std::string(PlatformCache::RENDERER_KEY_PREFIX) + (driver ? driver : "?") + " " +
           (wayland && *wayland ? wayland
            : display           ? display
                                : "");
}

// Whether the system has a GPU this process could render with. On Linux a GPU driver shows as a
// DRM device node (or NVIDIA's own nodes); with none, GL can only run on the CPU, and loading it
// just to find that out would cost start-up time and keep the GL libraries in memory.
bool GpuDevicePresent() {
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return std::filesystem::exists("/dev/nvidiactl", ec) || std::filesystem::exists("/dev/nvidia0", ec);
#else
    return true;
#endif
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    const char* choice = std::getenv("BUBBLEPAWS_RENDERER");
    std::string wanted = choice ? choice : "auto";
    const std::string key = DisplayKey();
    if (wanted == "auto" && !GpuDevicePresent()) wanted = "software";
    if (wanted == "auto") {
        int startsLeft = std::atoi(PlatformCache::GetString(key, "0").c_str());
        if (startsLeft > 0) {
            PlatformCache::SetString(key, std::to_string(startsLeft - 1));
            PlatformCache::Save();
            wanted = "software";
        }
    }
    if (wanted != "software") {
        SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (accelerated) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(accelerated, &info);
            std::string gl;
            using GetString = const unsigned char* (*)(unsigned);
            if (info.name && std::string(info.name).rfind("opengl", 0) == 0) {
                if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
                    const unsigned char* r = getString(0x1F01);  // GL_RENDERER
                    if (r) gl = reinterpret_cast<const char*>(r);
                }
            }
            bool cpuRasteriser = ContainsAny(gl, {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"});
            if (wanted == "accelerated" || !cpuRasteriser) {
                Debug::Log(std::string("Renderer: ") + (info.name ? info.name : "?") +
                           (gl.empty() ? "" : " (" + gl + ")"));
                return accelerated;
            }
            SDL_DestroyRenderer(accelerated);
            if (wanted == "auto") {
                PlatformCache::SetString(key, std::to_string(kSoftwareProbeEvery - 1));
                PlatformCache::Save();
            }
        }
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Debug::Log("Renderer: software");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool DisplayLooksAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

std::string& CommandName() {
    static std::string name = "bubblepaws";
    return name;
}

void ExplainNoDisplay(const char* why) {
    const std::string& command = CommandName();
    Debug::LogError(
        std::string("No display is available for the game window (") + why +
        "). Run it headless instead, e.g. " + command +
        " --headless --frames 600 --screenshot shot.png, or under a virtual display: xvfb-run -a " + command);
}

// The frame asked for with --at-frame, or else the last one.
bool ScreenshotDue(const RunOptions& o, bool lastFrame) {
    if (o.screenshotPath.empty()) return false;
    return o.screenshotFrame ? Time::frameCount == *o.screenshotFrame : lastFrame;
}

bool MaybeScreenshot(SDL_Renderer* renderer, const RunOptions& o, bool lastFrame) {
    if (!ScreenshotDue(o, lastFrame)) return true;
    if (!SaveRendererPng(renderer, o.screenshotPath)) {
        Debug::LogError("Could not write the screenshot " + o.screenshotPath);
        return false;
    }
    Debug::Log("Screenshot written to " + o.screenshotPath);
    return true;
}

int RunHeadless(const RunOptions& o) {
    // Headless, the picture is the game's viewport itself, with the banner band below the game.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Rect viewport{};
    auto shape = [&](int width, int height) {
        if (renderer) DestroySurfaceRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        Screen::width = width;
        Screen::height = height;
        Screen::bottomBand =
            o.bottomBandPoints > 0 ? int(std::lround(double(o.bottomBandPoints) * height / 640.0)) : 0;
        Input::NoteScreenSize(Screen::width, Screen::height);
        surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height + Screen::bottomBand, 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer = surface ? CreateSurfaceRenderer(surface) : nullptr;
        viewport = {0, 0, Screen::width, Screen::height};
        return renderer != nullptr;
    };
    SDL_Rect fitted = FitViewport(o.width, o.height);
    if (!shape(fitted.w, fitted.h)) {
        Debug::LogError(std::string("Could not create the software renderer: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return 1;
    }
    uint64_t budget = o.frames.value_or(600);
    bool ok = true;
    if (o.start) o.start();
    World::Get().SetInputHook([&] {
        if (o.input) o.input->Apply(Time::frameCount, Screen::height);
        // A scripted resize is a new picture size, as a resized window is a new viewport: the
        // band below it and the banner in it follow.
        if ((Screen::width != viewport.w || Screen::height != viewport.h) &&
            !shape(Screen::width, Screen::height)) {
            Debug::LogError(std::string("Could not resize the headless picture: ") + SDL_GetError());
            Device::Quit();
        }
    });
    World::Get().SetRenderHook([&] {
        bool last = Time::frameCount == budget;
        if (!ScreenshotDue(o, last))
            return;  // drawing only when a picture is asked for keeps headless runs fast
        RenderWorld(renderer, viewport);
        ok = MaybeScreenshot(renderer, o, last) && ok;
    });
    bool stoppedEarly = false;
    while (Time::frameCount < budget && !Device::QuitRequested()) {
        World::Get().Frame(1.0f / 60.0f);
        if (o.afterFrame && !o.afterFrame()) {
            stoppedEarly = true;
            break;
        }
    }
    // A run that ends before its budget still gives the picture of its last frame.
    if (stoppedEarly && !o.screenshotPath.empty() && !o.screenshotFrame) {
        RenderWorld(renderer, viewport);
        ok = MaybeScreenshot(renderer, o, true) && ok;
    }
    World::Get().SetInputHook(nullptr);
    World::Get().SetRenderHook(nullptr);
    World::Get().Reset();
    Screen::bottomBand = 0;
    ReleaseRenderCaches();
    DestroySurfaceRenderer(renderer);
    SDL_FreeSurface(surface);
    return ok ? 0 : 1;
}

}  // namespace

void SetCommandName(const std::string& command) { CommandName() = command; }

bool WindowDisplayAvailable() {
    if (DisplayLooksAvailable()) return true;
    ExplainNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
}

namespace {

int RunWindow(const RunOptions& o) {
    if (!DisplayLooksAvailable()) {
        ExplainNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return 1;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        ExplainNoDisplay(SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SdlGamepad::Start();
    // A window larger than the display cannot be shown whole; shrink it, keeping its shape.
    int width = o.width, height = o.height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        double scale = std::min(double(usable.w) / width, double(usable.h) / height);
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
        Debug::LogWarning("The window of " + std::to_string(o.width) + "x" + std::to_string(o.height) +
                          " does not fit the display (" + std::to_string(usable.w) + "x" +
                          std::to_string(usable.h) + "); opening it at " + std::to_string(width) + "x" +
                          std::to_string(height));
    }
    // Hidden until it has a picture: choosing the renderer (a GL probe) and building the first
    // scene take a good part of a second, which a shown window spends black.
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (WindowModes::StartsFullscreen(o.fullscreen)) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Bubble Paws", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, windowFlags);
    if (!window) {
        ExplainNoDisplay(SDL_GetError());
        return 1;
    }
    WindowModes::SetIcon(window);
    SDL_SetWindowMinimumSize(window, 180, 320);
    SDL_Renderer* renderer = CreateWindowRenderer(window);
    if (!renderer) {
        Debug::LogError(std::string("Could not create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return 1;
    }
    auto fillStartColor = [&] {
        SDL_SetRenderDrawColor(renderer, Uint8(o.startColor >> 16), Uint8(o.startColor >> 8),
                               Uint8(o.startColor), 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    fillStartColor();
    SDL_ShowWindow(window);
    // Once more now that it is mapped: a picture sent to a hidden window may be dropped.
    fillStartColor();
    SDL_Rect viewport{0, 0, width, height};
    auto layout = [&] {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        viewport = FitViewportAboveBand(w, h, o.bottomBandPoints, Screen::bottomBand);
        Screen::width = viewport.w;
        Screen::height = viewport.h;
        Input::NoteScreenSize(Screen::width, Screen::height);
    };
    layout();
    bool quit = false, ok = true, redraw = true;
    bool eventsThisFrame = false, drewThisFrame = false;
    if (o.start) o.start();
    World::Get().SetInputHook([&] {
        SDL_PumpEvents();
        eventsThisFrame = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        int ww = 0, wh = 0, rw = 0, rh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &rw, &rh);
        layout();
        PointerMap map{viewport, ww > 0 ? float(rw) / float(ww) : 1, wh > 0 ? float(rh) / float(wh) : 1,
                       std::max(1, ww), std::max(1, wh)};
        PumpWindowEvents(window, map, quit, redraw);
        if (o.input) o.input->Apply(Time::frameCount, Screen::height);
    });
    // A software renderer draws straight into the window's surface, which keeps its pixels: only
    // what changed is drawn and sent to the display. A GPU renderer redraws whole frames.
    SDL_RendererInfo rendererInfo{};
    SDL_GetRendererInfo(renderer, &rendererInfo);
    const bool partialRedraws =
        (rendererInfo.flags & SDL_RENDERER_SOFTWARE) != 0 && std::getenv("BUBBLEPAWS_FULL_REDRAW") == nullptr;
    std::vector<SDL_Rect> changed;
    bool firstShown = false;
    auto noteFirstFrame = [&] {
        if (firstShown) return;
        firstShown = true;
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                        g_processStart);
        Debug::Log("First frame on screen " + std::to_string(ms.count()) + " ms after start");
    };
    World::Get().SetRenderHook([&] {
        bool last = o.frames && Time::frameCount == *o.frames;
        bool shot = ScreenshotDue(o, last);
        if (partialRedraws) {
            if (RenderWorldChangedRegions(renderer, viewport, redraw, changed) == 0 && !shot) return;
            drewThisFrame = true;
            redraw = false;
            ok = MaybeScreenshot(renderer, o, last) && ok;
            SDL_RenderFlush(renderer);
            if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window, changed.data(), int(changed.size()));
            noteFirstFrame();
            return;
        }
        // An unchanged picture is not drawn again: an idle screen costs almost nothing.
        if (!RenderWorldIfChanged(renderer, viewport, redraw || shot)) return;
        drewThisFrame = true;
        redraw = false;
        ok = MaybeScreenshot(renderer, o, last) && ok;
        SDL_RenderPresent(renderer);
        noteFirstFrame();
    });
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    std::vector<uint32_t> frameMicros;  // kept only when asked for, written at the end
    // A screen on which nothing at all has changed for a while (a map or a paused game left
    // alone) waits for input at a calm rate instead of waking 60 times a second: an event ends
    // the wait at once, so nothing drawn or answered changes. Not for bounded or fixed-step runs
    // (tests, measurements of frames), nor with a game controller, whose sticks SDL must poll.
    const bool mayRest = !o.frames && !o.fixedFrameTime;
    RestPacing pacing;
    while (!quit && !Device::QuitRequested() && !(o.frames && Time::frameCount >= *o.frames)) {
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = o.fixedFrameTime ? 1.0f / 60.0f : float(double(now - last) / freq);
        last = now;
        World::Get().Frame(dt);
        if (o.afterFrame && !o.afterFrame()) break;
        // Sleep until the next frame is due instead of spinning.
        double target = 1.0 / std::max(1, Time::targetFrameRate);
        double spent = double(SDL_GetPerformanceCounter() - now) / freq;
        if (!o.frameTimesPath.empty()) frameMicros.push_back(uint32_t(std::lround(spent * 1e6)));
        bool rest = false;
        if (mayRest) {
            RestPacing::Frame frame;
            frame.nowMs = double(SDL_GetTicks64());
            frame.otherChanges = DrawChanges::count;  // here every change keeps the full rate
            frame.drawnWithoutChange = drewThisFrame;
            frame.input = eventsThisFrame;
            frame.held = Input::touchCount() > 0 || Input::GetMouseButton(0) || Input::GetMouseButton(1) ||
                         Input::GetMouseButton(2);
            frame.workWaiting = AudioOutput::Get().waiting();
            rest = pacing.Rest(frame) && SDL_NumJoysticks() == 0;
        }
        drewThisFrame = false;
        if (rest) {
            const double calm = 1.0 / kRestFps;
            if (spent < calm && SDL_WaitEventTimeout(nullptr, int((calm - spent) * 1000.0)) == 1)
                pacing.Wake(double(SDL_GetTicks64()));
        } else if (spent < target) {
            SDL_Delay(uint32_t((target - spent) * 1000.0));
        }
    }
    if (!o.frameTimesPath.empty()) {
        std::string text;
        text.reserve(frameMicros.size() * 6);
        for (uint32_t us : frameMicros) text += std::to_string(us) + "\n";
        if (std::string why; !Files::WriteAllTextAtomic(o.frameTimesPath, text, why)) {
            Debug::LogError("Could not write the frame times to " + o.frameTimesPath + ": " + why);
            ok = false;
        }
    }
    World::Get().SetInputHook(nullptr);
    World::Get().SetRenderHook(nullptr);
    World::Get().Reset();
    Screen::bottomBand = 0;
    ReleaseRenderCaches();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    Device::SetInBackground(false);
    SdlGamepad::Stop();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return ok ? 0 : 1;
}

}  // namespace

int RunApp(const RunOptions& options) {
    // Labels are fitted to their boxes with the measure of the fonts they are drawn with.
    InstallTextMeasurer();
    int code = options.headless ? RunHeadless(options) : RunWindow(options);
    return code;
}
