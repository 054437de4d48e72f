/*
 * Turns SDL controller events into the keyboard keys and the horizontal axis that Input holds.
 * Handle does the work: it keeps a table of opened controllers up to date as devices come and go,
 * translates buttons through KeyFor and shapes the left stick through StickValue. Start has to run
 * before events can arrive, and Stop closes what Handle opened before it leaves the subsystem.
 */
#include "platform/sdl/SdlGamepad.h"

#include <cmath>
#include <map>
#include <optional>

#include "platform/Debug.h"
#include "platform/Input.h"

namespace {

// A resting stick reads a little off centre.
constexpr float kDeadZone = 0.25f;

// Open controllers by instance id, the number a removal event carries. An entry owns one SDL
// reference, given back on removal or in Stop.
std::map<SDL_JoystickID, SDL_GameController*>& Open() {
    static std::map<SDL_JoystickID, SDL_GameController*> controllers;
    return controllers;
}

std::optional<KeyCode> KeyFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::Tab;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::S;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::P;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        default:
            return std::nullopt;
    }
}

// Rescales what lies past the dead zone to the full range, so the value grows from 0 at its edge
// instead of jumping to 0.25. Half a push, 0.5, gives (0.5 - 0.25) / 0.75, about 0.33. The max is
// for -32768, which would otherwise come out slightly below -1.
float StickValue(Sint16 raw) {
    float v = std::max(-1.f, float(raw) / 32767.f);
    float magnitude = std::fabs(v);
    if (magnitude < kDeadZone) return 0;
    return std::copysign((magnitude - kDeadZone) / (1 - kDeadZone), v);
}

}  // namespace

namespace SdlGamepad {

void Start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Debug::LogWarning(std::string("No game controllers: ") + SDL_GetError());
}

void Stop() {
    for (auto& [id, controller] : Open()) SDL_GameControllerClose(controller);
    Open().clear();
    // The axis keeps its last value until told otherwise, so a stick held over at this moment
    // would go on steering.
    Input::SetHorizontalAxis(0);
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event "which" is a device index, good for opening; the lasting instance id
            // has to be asked from the opened controller.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Debug::LogWarning(std::string("A game controller could not be opened: ") + SDL_GetError());
                return true;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (!Open().emplace(id, controller).second) {
                SDL_GameControllerClose(controller);  // already open: the reference is dropped again
                return true;
            }
            const char* name = SDL_GameControllerName(controller);
            Debug::Log(std::string("Game controller: ") + (name ? name : "unnamed"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = Open().find(event.cdevice.which);
            if (it != Open().end()) {
                SDL_GameControllerClose(it->second);
                Open().erase(it);
                Input::SetHorizontalAxis(0);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto key = KeyFor(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN)
                    Input::KeyDown(*key);
                else
                    Input::KeyUp(*key);
            }
            // Buttons without a key are still controller events, so they count as handled.
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                Input::SetHorizontalAxis(StickValue(event.caxis.value));
            return true;
        default:
            return false;
    }
}

}  // namespace SdlGamepad
