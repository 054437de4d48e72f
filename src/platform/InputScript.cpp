/*
 * Turns a text script into a list of input events and back, and plays the list into Input one
 * frame at a time. Parse reads line by line, gives up at the first bad line with its number in
 * error, and sorts the events by frame; Add keeps that order, and Apply and lastFrame depend on
 * it. Positions are stored with a top-left origin, as in the text, and Apply flips them for Input.
 * Wheel and axis values travel in position.y, and a typed character travels in finger.
 */
#include "platform/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "platform/Input.h"
#include "platform/Screen.h"

namespace {
// Every key a script can name, in the order the error message lists them; the first name of a
// key is the one a recording writes.
struct NamedKey {
    const char* name;
    KeyCode code;
};
// Order matters for keys with two names: "return" stands before "enter", so both are read but
// KeyName gives "return".
constexpr NamedKey kNamedKeys[] = {{"escape", KeyCode::Escape},
                                   {"return", KeyCode::Return},
                                   {"enter", KeyCode::Return},
                                   {"space", KeyCode::Space},
                                   {"tab", KeyCode::Tab},
                                   {"left", KeyCode::LeftArrow},
                                   {"right", KeyCode::RightArrow},
                                   {"up", KeyCode::UpArrow},
                                   {"down", KeyCode::DownArrow},
                                   {"pageup", KeyCode::PageUp},
                                   {"pagedown", KeyCode::PageDown},
                                   {"home", KeyCode::Home},
                                   {"end", KeyCode::End},
                                   {"f3", KeyCode::F3},
                                   {"s", KeyCode::S},
                                   {"p", KeyCode::P},
                                   {"z", KeyCode::Z},
                                   {"y", KeyCode::Y},
                                   {"backspace", KeyCode::Backspace}};

// A viewport side: a whole number of pixels, at least one (the parser reads it as a double, so
// "1e20" is a number here and is then shrunk, never cast to int out of range).
bool WholeSize(double v) { return std::isfinite(v) && v >= 1 && v == std::floor(v); }

// Larger than the largest side: shrunk keeping its shape, as the command line does with --window.
void FitSize(double& width, double& height) {
    const double side = InputScript::MAX_RESIZE_SIDE;
    if (width <= side && height <= side) return;
    // The smaller ratio makes both sides fit. A size twice the limit wide and just the limit high
    // gets scale 0.5, which gives the limit by half the limit. Rounding down could turn a very
    // thin side into 0, so each side is kept at 1 or more.
    double scale = std::min(side / width, side / height);
    width = std::max(1.0, std::floor(width * scale));
    height = std::max(1.0, std::floor(height * scale));
}

std::string KeyList() {
    std::string list;
    for (const NamedKey& key : kNamedKeys) list += (list.empty() ? "" : ", ") + std::string(key.name);
    return list;
}
}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Tested before comments are cut off, since a setting line also begins with "#" and would
        // otherwise vanish.
        if (line.rfind("#!", 0) == 0) {
            std::istringstream setting(line.substr(2));
            std::string key, value;
            // The value is a single word. A line with no value is skipped without an error, and a
            // name given twice keeps its last value.
            if (setting >> key >> value) script.settings_[key] = value;
            continue;
        }
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::string frameText, name;
        if (!(words >> frameText)) continue;  // a blank line
        uint64_t frame = 0;
        // from_chars takes no sign for an unsigned type, so "-1" is refused rather than wrapped
        // round to a huge frame.
        auto [end, status] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
        if (status == std::errc::result_out_of_range) {
            error = "line " + std::to_string(lineNo) + ": the frame number is out of range (at most " +
                    std::to_string(std::numeric_limits<uint64_t>::max()) + ")";
            return std::nullopt;
        }
        // "12x" yields 12 but leaves the end short of the text, so the whole word has to be
        // consumed.
        if (status != std::errc() || end != frameText.data() + frameText.size()) {
            error = "line " + std::to_string(lineNo) + ": expected a frame number";
            return std::nullopt;
        }
        if (!(words >> name)) {
            error = "line " + std::to_string(lineNo) + ": expected a frame number and an event";
            return std::nullopt;
        }
        // Anything after an event's arguments is a mistake in the script, not a comment.
        auto extraWord = [&words, &error, lineNo] {
            std::string extra;
            if (!(words >> extra)) return false;
            error = "line " + std::to_string(lineNo) + ": unexpected '" + extra + "'";
            return true;
        };
        Event e{frame, Kind::Down, 0, {}};
        bool touch = name.rfind("touch-", 0) == 0;
        if (name == "key" || name == "key-down" || name == "key-up") {
            std::string key;
            // A missing key name ends here too, and the message then shows empty quotes.
            std::optional<KeyCode> code = (words >> key) ? KeyNamed(key) : std::nullopt;
            if (!code) {
                error = "line " + std::to_string(lineNo) + ": unknown key '" + key + "' (" + KeyList() + ")";
                return std::nullopt;
            }
            if (extraWord()) return std::nullopt;
            e.kind = name == "key" ? Kind::Key : name == "key-down" ? Kind::KeyDown : Kind::KeyUp;
            e.key = *code;
            script.events_.push_back(e);
            continue;
        }
        if (name == "text") {
            // Typed characters, one event each; a space is "key space".
            std::string typed;
            if (!(words >> typed) ||
                !std::all_of(typed.begin(), typed.end(), [](char c) { return c > ' ' && c < 0x7f; })) {
                error = "line " + std::to_string(lineNo) +
                        ": expected the typed characters (printable, no spaces)";
                return std::nullopt;
            }
            if (extraWord()) return std::nullopt;
            e.kind = Kind::Text;
            // "5 text abc" becomes three events on frame 5, which the stable sort below keeps in
            // typing order.
            for (char c : typed) {
                e.finger = c;
                script.events_.push_back(e);
            }
            continue;
        }
        if (name == "axis") {
            // Values outside the range are refused here, whereas Input::SetHorizontalAxis would
            // silently clamp them.
            if (!(words >> e.position.y) || e.position.y < -1 || e.position.y > 1) {
                error = "line " + std::to_string(lineNo) + ": expected the stick's value from -1 to 1";
                return std::nullopt;
            }
            if (extraWord()) return std::nullopt;
            e.kind = Kind::Axis;
            script.events_.push_back(e);
            continue;
        }
        if (name == "resize") {
            double width = 0, height = 0;
            if (!(words >> width >> height) || !WholeSize(width) || !WholeSize(height)) {
                error =
                    "line " + std::to_string(lineNo) + ": expected the new width and height in whole pixels";
                return std::nullopt;
            }
            if (extraWord()) return std::nullopt;
            // Only after this is the size small enough for the float storage here and the int
            // conversion in Apply.
            FitSize(width, height);
            e.position = {float(width), float(height)};
            e.kind = Kind::Resize;
            script.events_.push_back(e);
            continue;
        }
        if (name == "wheel") {
            if (!(words >> e.position.y)) {
                error = "line " + std::to_string(lineNo) + ": expected the wheel's notches";
                return std::nullopt;
            }
            if (extraWord()) return std::nullopt;
            e.kind = Kind::Wheel;
            script.events_.push_back(e);
            continue;
        }
        // A tap begins as a plain Down; its matching Up is added once the line has been read in
        // full.
        static const std::map<std::string, Kind> kinds = {{"down", Kind::Down},
                                                          {"move", Kind::Move},
                                                          {"up", Kind::Up},
                                                          {"tap", Kind::Down},
                                                          {"touch-down", Kind::TouchDown},
                                                          {"touch-move", Kind::TouchMove},
                                                          {"touch-up", Kind::TouchUp}};
        auto it = kinds.find(name);
        if (it == kinds.end()) {
            error = "line " + std::to_string(lineNo) + ": unknown event '" + name + "'";
            return std::nullopt;
        }
        e.kind = it->second;
        // The finger id comes before x and y, so it has to be read first; the mouse events skip
        // this and keep finger 0.
        if (touch && !(words >> e.finger)) {
            error = "line " + std::to_string(lineNo) + ": touch events need a finger id";
            return std::nullopt;
        }
        if (!(words >> e.position.x >> e.position.y)) {
            error = "line " + std::to_string(lineNo) + ": expected x and y";
            return std::nullopt;
        }
        if (extraWord()) return std::nullopt;
        // One more than the largest frame number would wrap to 0 and put the release before the
        // press.
        if (name == "tap" && frame == std::numeric_limits<uint64_t>::max()) {
            error = "line " + std::to_string(lineNo) + ": a tap needs a frame after it to lift the finger";
            return std::nullopt;
        }
        script.events_.push_back(e);
        // "10 tap 40 60" gives a Down on frame 10 and an Up on frame 11 at the same place, so the
        // button reads as held for the frame between.
        if (name == "tap") {
            Event up = e;
            up.frame += 1;
            up.kind = Kind::Up;
            script.events_.push_back(up);
        }
    }
    // Lines may come in any frame order, and a tap's Up may belong after later lines. The sort is
    // stable because events of one frame must play in the order they were written, such as a move
    // before its up.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::Add(Event e) {
    // The new event goes behind those of the same frame: adding frame 5 to frames 3, 5, 5, 8 puts
    // it just before the 8.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.frame,
                               [](uint64_t frame, const Event& other) { return frame < other.frame; });
    events_.insert(at, e);
}

// Feeds the events of exactly this frame, so a frame that is never asked for loses its events. The
// caller gives the screen height in force at the start of the frame.
void InputScript::Apply(uint64_t frame, int screenHeight) const {
    // A binary search for the first event of the frame, valid only while the list is sorted. With
    // no such event the loop below ends at once.
    auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                  [](const Event& e, uint64_t f) { return e.frame < f; });
    for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
        const Event& e = *it;
        if (e.kind == Kind::Resize) {
            // The screen takes the recorded shape; the frame's later events are in its pixels.
            Screen::width = int(e.position.x);
            // The local height changes as well, because the flip below uses it: after a resize to
            // 600 high, a y of 150 is fed as 450.
            Screen::height = screenHeight = int(e.position.y);
            continue;
        }
        // Computed for every remaining kind, though key, wheel, axis and text events do not use
        // it.
        Vector2 p{e.position.x, float(screenHeight) - e.position.y};
        switch (e.kind) {
            case Kind::Down:
                Input::MouseDown(0, p);
                break;
            case Kind::Move:
                Input::MouseMove(p);
                break;
            case Kind::Up:
                Input::MouseUp(0, p);
                break;
            case Kind::TouchDown:
                Input::TouchDown(e.finger, p);
                break;
            case Kind::TouchMove:
                Input::TouchMove(e.finger, p);
                break;
            case Kind::TouchUp:
                Input::TouchUp(e.finger, p);
                break;
            // Both calls land in one frame, so GetKeyDown and GetKeyUp are true for it while
            // GetKey is false.
            case Kind::Key:
                Input::KeyDown(e.key);
                Input::KeyUp(e.key);
                break;
            case Kind::Wheel:
                Input::MouseWheel({0, e.position.y});
                break;
            case Kind::KeyDown:
                Input::KeyDown(e.key);
                break;
            case Kind::KeyUp:
                Input::KeyUp(e.key);
                break;
            case Kind::Axis:
                Input::SetHorizontalAxis(e.position.y);
                break;
            case Kind::Text:
                Input::TypeText(std::string(1, char(e.finger)));
                break;
            // Resize has already been dealt with above the switch and does not get here.
            case Kind::Resize:
                break;
        }
    }
}

std::optional<KeyCode> InputScript::KeyNamed(const std::string& name) {
    // Names are compared exactly, so "Escape" with a capital is unknown.
    for (const NamedKey& key : kNamedKeys)
        if (name == key.name) return key.code;
    return std::nullopt;
}

// The last event has the highest frame because the list is sorted. An empty script gives 0, the
// same as one whose events are all on frame 0.
uint64_t InputScript::lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

// Searches the table from the top, so a key with several names gets the first. A code that is not
// in the table comes back as "escape".
std::string InputScript::KeyName(KeyCode key) {
    for (const NamedKey& named : kNamedKeys)
        if (named.code == key) return named.name;
    return "escape";
}

// Writes one event without a line end. A tap does not come back as "tap" but as its two events,
// "down" and "up" on the next frame, which play the same.
std::string InputScript::Line(const Event& e) {
    // Nine significant digits give a float back exactly.
    auto number = [](float v) {
        // Nine digits with sign, point and exponent, such as -1.23456789e-38, take 15 characters,
        // so the buffer has room to spare.
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", double(v));
        return std::string(text);
    };
    const std::string frame = std::to_string(e.frame) + " ";
    const std::string at = number(e.position.x) + " " + number(e.position.y);
    switch (e.kind) {
        case Kind::Down:
            return frame + "down " + at;
        case Kind::Move:
            return frame + "move " + at;
        case Kind::Up:
            return frame + "up " + at;
        case Kind::TouchDown:
            return frame + "touch-down " + std::to_string(e.finger) + " " + at;
        case Kind::TouchMove:
            return frame + "touch-move " + std::to_string(e.finger) + " " + at;
        case Kind::TouchUp:
            return frame + "touch-up " + std::to_string(e.finger) + " " + at;
        case Kind::Key:
            return frame + "key " + KeyName(e.key);
        case Kind::KeyDown:
            return frame + "key-down " + KeyName(e.key);
        case Kind::KeyUp:
            return frame + "key-up " + KeyName(e.key);
        case Kind::Wheel:
            return frame + "wheel " + number(e.position.y);
        case Kind::Axis:
            return frame + "axis " + number(e.position.y);
        case Kind::Resize:
            // Sizes are written as whole numbers because Parse refuses a fraction of a pixel.
            return frame + "resize " + std::to_string(int(e.position.x)) + " " +
                   std::to_string(int(e.position.y));
        case Kind::Text:
            return frame + "text " + std::string(1, char(e.finger));
    }
    // Reached only by a kind outside the cases above; the return is needed because the switch has
    // no default.
    return frame + "move " + at;
}
