#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/MathTypes.h"

// Scripted input for headless runs and tests: pointer, touch and key events by frame.
// One event per line: "<frame> <event> [args]", '#' starts a comment. Coordinates are
// pixels of the game viewport with the origin at the top left, as on screen.
//   120 down 270 700        pointer (left button) pressed
//   125 move 300 650        pointer moved
//   130 up 300 650          pointer released
//   140 tap 270 300         press now, release on the next frame
//   150 touch-down 1 270 700 / touch-move 1 x y / touch-up 1 x y
//   200 key escape          a key pressed and released (escape, return, space, tab, left,
//                           right, up, down, pageup, pagedown, home, end, f3, s, p, z, y,
//                           backspace)
//   205 key-down left       a key pressed and held / 230 key-up left: released
//   240 axis -0.5           a game controller's stick, left to right from -1 to 1
//   250 resize 400 866      the viewport takes a new size (a window resized while recording);
//                           whole pixels, at most 4096 on a side (larger is shrunk to fit)
//   210 wheel -2            the mouse wheel turned two notches towards the player
//   260 text my-level       characters typed (printable, no spaces: a space is "key space")
class InputScript {
  public:
    using Kind = InputEventKind;
    struct Event {
        uint64_t frame;
        Kind kind;
        int finger = 0;
        Vector2 position;  // top-left origin; the wheel's notches or the axis value in y
        KeyCode key = KeyCode::Escape;
    };

    // A script larger than this is refused before it is read (a recording of hours is a few MB).
    static constexpr size_t MAX_SCRIPT_BYTES = size_t(64) << 20;
    // A resize larger than this on a side is shrunk to fit, keeping its shape, as --window is.
    static constexpr int MAX_RESIZE_SIDE = 4096;

    // Parses a script; on failure returns nullopt and sets error to "line N: reason".
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    // The key a script names ("escape", "pageup", ...), or nullopt.
    static std::optional<KeyCode> KeyNamed(const std::string& name);

    // Keeps the events in frame order (after any already at that frame).
    void Add(Event e);
    // Feeds this frame's events into Input, converting to bottom-left screen pixels. The
    // events are sorted by frame, so a frame costs a search plus its own events, however long
    // the script is.
    void Apply(uint64_t frame, int screenHeight) const;
    const std::vector<Event>& events() const { return events_; }
    uint64_t lastFrame() const;
    // Settings from "#! name value" lines (a recording's seed, window and frames), by name.
    const std::map<std::string, std::string>& settings() const { return settings_; }
    // The script line of one event (the inverse of Parse for that line); names for keys.
    static std::string Line(const Event& e);
    static std::string KeyName(KeyCode key);

  private:
    std::vector<Event> events_;
    std::map<std::string, std::string> settings_;
};
