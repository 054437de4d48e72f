/*
 * Listens to Input and stores each event with the current frame number, then writes settings and
 * events out as script lines. Start adds to events already recorded, and the listener holds this
 * object's address, so Stop has to run before the object goes, which the destructor sees to.
 */
#include "platform/InputRecorder.h"

#include "platform/Screen.h"
#include "platform/Time.h"

InputRecorder::~InputRecorder() { Stop(); }

void InputRecorder::Start() {
    listening_ = true;
    Input::SetListener([this](InputEventKind kind, int finger, Vector2 screen, KeyCode key, float value) {
        InputScript::Event e{uint64_t(Time::frameCount), kind, finger, {}, key};
        // Wheel and axis values go in y; pointer positions are flipped to a top-left origin: on a
        // screen 600 high, y 150 becomes 450.
        if (kind == InputEventKind::Wheel || kind == InputEventKind::Axis)
            e.position = {0, value};
        else if (kind == InputEventKind::Resize)
            e.position = screen;
        else if (kind != InputEventKind::KeyDown && kind != InputEventKind::KeyUp &&
                 kind != InputEventKind::Text)
            e.position = {screen.x, float(Screen::height) - screen.y};
        events_.push_back(e);
    });
}

void InputRecorder::Stop() {
    if (!listening_) return;
    listening_ = false;
    Input::SetListener({});
}

std::string InputRecorder::Text() const {
    std::string text = "# A recorded session; replay it with --headless --input FILE.\n";
    for (const auto& [name, value] : settings_) text += "#! " + name + " " + value + "\n";
    for (const InputScript::Event& e : events_) text += InputScript::Line(e) + "\n";
    return text;
}
