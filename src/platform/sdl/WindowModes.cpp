/*
 * Handles the window's fullscreen state, icon and background state. ToggleFullscreen stores the
 * setting that StartsFullscreen reads at the next start, unless an explicit choice overrides it.
 */
#include "platform/sdl/WindowModes.h"

#include <SDL_image.h>

#include <cstddef>
#include <string>

#include "platform/Debug.h"
#include "platform/Device.h"

extern const unsigned char kWindowIconPng[];
extern const size_t kWindowIconPngSize;

namespace WindowModes {

bool StartsFullscreen(FullscreenChoice choice) {
    if (choice != FullscreenChoice::Kept) return choice == FullscreenChoice::On;
    return PlatformPrefs::GetString(FULLSCREEN_KEY, "off") == "on";
}

void ToggleFullscreen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test
    // recognises both kinds of fullscreen.
    bool now = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window, now ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Debug::LogWarning(std::string("Could not switch fullscreen: ") + SDL_GetError());
        // A failed switch leaves the kept choice as it was.
        return;
    }
    // now is the state before the switch, hence the reversed words.
    PlatformPrefs::SetString(FULLSCREEN_KEY, now ? "off" : "on");
    PlatformPrefs::Save();
}

bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    SDL_Keycode sym = key.keysym.sym;
    if (sym == SDLK_F11) return true;
    return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

void SetIcon(SDL_Window* window) {
    SDL_RWops* data = SDL_RWFromConstMem(kWindowIconPng, int(kWindowIconPngSize));
    // The 1 makes SDL_image close data, even when loading fails.
    SDL_Surface* icon = data ? IMG_Load_RW(data, 1) : nullptr;
    if (!icon) {
        Debug::LogWarning(std::string("The window icon could not be read: ") + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon's pixels.
    SDL_FreeSurface(icon);
}

void NoteWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            Device::SetInBackground(true);
            break;
        // Only regained focus ends the background state; a window merely shown or restored stays
        // in it.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Device::SetInBackground(false);
            break;
        default:
            break;
    }
}

}  // namespace WindowModes
