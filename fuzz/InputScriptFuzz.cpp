// libFuzzer target for the input script parser. Besides not crashing, a script either parses
// into events sorted by frame, or fails naming a line; a parsed script written back out parses
// to the same events, and feeding its frames to the input state is safe.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Input.h"
#include "platform/InputScript.h"

namespace {

// A trap works in every build type, unlike assert, which NDEBUG removes. libFuzzer reports it as a
// crash.
void Check(bool ok) {
    if (!ok) __builtin_trap();
}

std::string Number(float value) {
    char buffer[32];
    // Nine significant digits bring any finite float back exactly, which lets SameEvent compare
    // with ==. For example, 0.1f is written as 0.100000001.
    std::snprintf(buffer, sizeof buffer, "%.9g", double(value));
    return buffer;
}

const char* KeyName(KeyCode key) {
    for (const char* name : {"escape", "return", "space", "tab", "left", "right", "up", "down", "pageup",
                             "pagedown", "home", "end", "f3", "s", "p", "z", "y", "backspace"})
        if (InputScript::KeyNamed(name) == key) return name;
    return "?";
}

// The events as script lines (a tap was already split into a press and a release).
std::string AsScript(const InputScript& script) {
    std::string out;
    for (const InputScript::Event& e : script.events()) {
        std::string at = Number(e.position.x) + " " + Number(e.position.y);
        std::string finger = std::to_string(e.finger) + " ";
        out += std::to_string(e.frame) + " ";
        switch (e.kind) {
            case InputScript::Kind::Down:
                out += "down " + at;
                break;
            case InputScript::Kind::Move:
                out += "move " + at;
                break;
            case InputScript::Kind::Up:
                out += "up " + at;
                break;
            case InputScript::Kind::TouchDown:
                out += "touch-down " + finger + at;
                break;
            case InputScript::Kind::TouchMove:
                out += "touch-move " + finger + at;
                break;
            case InputScript::Kind::TouchUp:
                out += "touch-up " + finger + at;
                break;
            case InputScript::Kind::Key:
                out += std::string("key ") + KeyName(e.key);
                break;
            case InputScript::Kind::Wheel:
                out += "wheel " + Number(e.position.y);
                break;
            case InputScript::Kind::KeyDown:
                out += std::string("key-down ") + KeyName(e.key);
                break;
            case InputScript::Kind::KeyUp:
                out += std::string("key-up ") + KeyName(e.key);
                break;
            case InputScript::Kind::Axis:
                out += "axis " + Number(e.position.y);
                break;
            case InputScript::Kind::Resize:
                // Whole pixels within the bounds the parser keeps them to.
                Check(e.position.x >= 1 && e.position.y >= 1 &&
                      e.position.x <= InputScript::MAX_RESIZE_SIDE &&
                      e.position.y <= InputScript::MAX_RESIZE_SIDE &&
                      e.position.x == float(int(e.position.x)) && e.position.y == float(int(e.position.y)));
                out += "resize " + at;
                break;
            case InputScript::Kind::Text:
                // One typed character an event, printable and never a space.
                Check(e.finger > ' ' && e.finger < 0x7f);
                out += "text " + std::string(1, char(e.finger));
                break;
        }
        out += "\n";
    }
    return out;
}

bool SameEvent(const InputScript::Event& a, const InputScript::Event& b) {
    if (a.frame != b.frame || a.kind != b.kind) return false;
    using Kind = InputScript::Kind;
    if (a.kind == Kind::Key || a.kind == Kind::KeyDown || a.kind == Kind::KeyUp) return a.key == b.key;
    if (a.kind == Kind::Wheel || a.kind == Kind::Axis) return a.position.y == b.position.y;
    if (a.kind == Kind::Text) return a.finger == b.finger;
    bool touch = a.kind == InputScript::Kind::TouchDown || a.kind == InputScript::Kind::TouchMove ||
                 a.kind == InputScript::Kind::TouchUp;
    return a.position.x == b.position.x && a.position.y == b.position.y && (!touch || a.finger == b.finger);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input has no terminating zero and may contain zero bytes, so it is copied by length.
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto script = InputScript::Parse(text, error);
    if (!script) {
        // With position 0, rfind tests the prefix alone.
        Check(error.rfind("line ", 0) == 0);
        return 0;
    }
    const auto& events = script->events();
    // Events may share a frame, hence <=. Starting at 1 skips empty and single-event scripts.
    for (size_t i = 1; i < events.size(); ++i) Check(events[i - 1].frame <= events[i].frame);
    Check(events.empty() ? script->lastFrame() == 0 : script->lastFrame() == events.back().frame);

    auto again = InputScript::Parse(AsScript(*script), error);
    // The sizes must match before the loop below indexes both lists with the same i.
    Check(again && again->events().size() == events.size());
    for (size_t i = 0; i < events.size(); ++i) Check(SameEvent(events[i], again->events()[i]));

    // A few frames fed to the input state, as the headless loop does.
    Input::Reset();
    // The cap of 64 keeps long scripts cheap. Frames without events are skipped, and a frame
    // shared by two events is applied twice.
    for (size_t i = 0; i < events.size() && i < 64; ++i) {
        Input::BeginFrame();
        script->Apply(events[i].frame, 960);
    }
    // Input state is global and the fuzzer runs many inputs in one process, so nothing may carry
    // over to the next.
    Input::Reset();
    return 0;
}
