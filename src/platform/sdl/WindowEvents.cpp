#include "platform/sdl/WindowEvents.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/Input.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/WindowModes.h"

namespace {

std::optional<KeyCode> GameKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_z:
            return KeyCode::Z;
        case SDLK_y:
            return KeyCode::Y;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The game's viewport inside the window: always portrait. A window wider than 9:16 gets bars
// at the sides, one taller than a 9:19.5 phone gets bars above and below; between the two
// the play field follows the window's shape, as it follows a phone's.
SDL_Rect FitViewport(int windowW, int windowH) {
    constexpr int64_t kWideW = 9, kWideH = 16, kTallW = 18, kTallH = 39;
    SDL_Rect r{0, 0, std::max(1, windowW), std::max(1, windowH)};
    if (int64_t(r.w) * kWideH > int64_t(r.h) * kWideW) {
        int w = int(int64_t(r.h) * kWideW / kWideH);
        r.x = (r.w - w) / 2;
        r.w = std::max(1, w);
    } else if (int64_t(r.w) * kTallH < int64_t(r.h) * kTallW) {
        int h = int(int64_t(r.w) * kTallH / kTallW);
        r.y = (r.h - h) / 2;
        r.h = std::max(1, h);
    }
    return r;
}

// The viewport when a band of bandPoints (scaled to the window's height like a 640-point phone
// with the band below it) must stay free at the bottom. A tall window's own bottom bar is used
// when it is deep enough; otherwise the game is fitted into the space above the band.
SDL_Rect FitViewportAboveBand(int windowW, int windowH, int bandPoints, int& bandPixels) {
    SDL_Rect full = FitViewport(windowW, windowH);
    bandPixels = 0;
    if (bandPoints <= 0) return full;
    bandPixels = int(std::lround(double(bandPoints) * windowH / (640.0 + bandPoints)));
    if (windowH - (full.y + full.h) >= bandPixels) return full;
    SDL_Rect above = FitViewport(windowW, std::max(1, windowH - bandPixels));
    above.y = 0;
    return above;
}

SDL_Rect FitViewportInSafeArea(int windowW, int windowH, const SafeInsets& insets, int bandPoints,
                               int& bandPixels) {
    // Insets that would leave less than half the screen are not a phone's: they are ignored.
    const int left = std::max(0, insets.left), right = std::max(0, insets.right);
    const int top = std::max(0, insets.top), bottom = std::max(0, insets.bottom);
    const int safeW = windowW - left - right, safeH = windowH - top - bottom;
    if (safeW * 2 < windowW || safeH * 2 < windowH)
        return FitViewportAboveBand(windowW, windowH, bandPoints, bandPixels);
    SDL_Rect r = FitViewportAboveBand(safeW, safeH, bandPoints, bandPixels);
    r.x += left;
    r.y += top;
    return r;
}

void PumpWindowEvents(SDL_Window* window, const PointerMap& map, bool& quit, bool& redraw) {
    // The Return of an Alt+Return that switched fullscreen: its release is not the game's either.
    static bool returnSwallowed = false;
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                WindowModes::NoteWindowEvent(ev.window);
                redraw = true;
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    Input::MouseMove(map.FromPoints(float(ev.motion.x), float(ev.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
                int button = ev.button.button == SDL_BUTTON_LEFT    ? 0
                             : ev.button.button == SDL_BUTTON_RIGHT ? 1
                                                                    : 2;
                Vector2 p = map.FromPoints(float(ev.button.x), float(ev.button.y));
                if (ev.type == SDL_MOUSEBUTTONDOWN)
                    Input::MouseDown(button, p);
                else
                    Input::MouseUp(button, p);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                Vector2 p = map.FromNormalised(ev.tfinger.x, ev.tfinger.y);
                int id = int(ev.tfinger.fingerId);
                if (ev.type == SDL_FINGERDOWN)
                    Input::TouchDown(id, p);
                else if (ev.type == SDL_FINGERMOTION)
                    Input::TouchMove(id, p);
                else
                    Input::TouchUp(id, p);
                break;
            }
            case SDL_KEYDOWN:
                if (WindowModes::IsFullscreenKey(ev.key)) {
                    if (!ev.key.repeat) WindowModes::ToggleFullscreen(window);
                    returnSwallowed = ev.key.keysym.sym != SDLK_F11;
                    redraw = true;
                    break;
                }
                if (auto key = GameKey(ev.key.keysym.sym); key && !ev.key.repeat) Input::KeyDown(*key);
                break;
            case SDL_KEYUP:
                if (WindowModes::IsFullscreenKey(ev.key)) break;
                if (returnSwallowed &&
                    (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)) {
                    returnSwallowed = false;
                    break;
                }
                if (auto key = GameKey(ev.key.keysym.sym)) Input::KeyUp(*key);
                break;
            case SDL_TEXTINPUT:
                Input::TypeText(ev.text.text);
                break;
            case SDL_MOUSEWHEEL: {
                float dy = float(ev.wheel.y) * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
                float dx = float(ev.wheel.x) * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
                Input::MouseWheel({dx, dy});
                break;
            }
            default:
                SdlGamepad::Handle(ev);
                break;
        }
    }
}
