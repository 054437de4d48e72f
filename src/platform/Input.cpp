/*
 * Keeps the current state of pointer, touches, keys, wheel and typed text in one static State,
 * written by the backend calls and read by the getters. Most backend calls also pass the event to
 * a single listener. BeginFrame has to run before a frame's events are fed: it clears the
 * one-frame marks (down, up, wheel, typed text), leaves held buttons, the pointer and the axis as
 * they were, and then delivers queued events. There is no locking, so all calls belong on one
 * thread.
 */
#include "platform/Input.h"

#include <algorithm>

namespace {
constexpr int kButtons = 3;
struct State {
    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool up[kButtons] = {};
    Vector2 mouse;
    std::vector<Touch> touches;
    bool keyHeld[kKeyCodeCount] = {};
    bool keyDown[kKeyCodeCount] = {};
    bool keyUp[kKeyCodeCount] = {};
    Vector2 wheel;
    std::string typed;
    float horizontal = 0;
    int notedWidth = 0, notedHeight = 0;
    std::vector<std::function<void()>> queued;
};
State& S() {
    static State state;
    return state;
}
// Kept apart from State so that Reset does not stop a listener.
Input::Listener& Heard() {
    static Input::Listener listener;
    return listener;
}
// Events without a key pass Escape as a filler, so a listener has to look at kind before it reads
// key.
void Tell(InputEventKind kind, int finger, Vector2 p, KeyCode key = KeyCode::Escape, float value = 0) {
    if (Heard()) Heard()(kind, finger, p, key, value);
}
bool Valid(int b) { return b >= 0 && b < kButtons; }
bool ValidKey(KeyCode k) { return int(k) >= 0 && int(k) < kKeyCodeCount; }
}  // namespace

bool Input::GetMouseButtonDown(int b) { return Valid(b) && S().down[b]; }
bool Input::GetMouseButton(int b) { return Valid(b) && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return Valid(b) && S().up[b]; }
Vector3 Input::mousePosition() { return Vector3(S().mouse); }
int Input::touchCount() { return int(S().touches.size()); }
Touch Input::GetTouch(int index) {
    auto& t = S().touches;
    return index >= 0 && index < int(t.size()) ? t[size_t(index)] : Touch{};
}
bool Input::GetKeyDown(KeyCode k) { return ValidKey(k) && S().keyDown[int(k)]; }
bool Input::GetKeyUp(KeyCode k) { return ValidKey(k) && S().keyUp[int(k)]; }
bool Input::GetKey(KeyCode k) { return ValidKey(k) && S().keyHeld[int(k)]; }
Vector2 Input::mouseScrollDelta() { return S().wheel; }
const std::string& Input::inputString() { return S().typed; }
float Input::horizontalAxis() { return S().horizontal; }

void Input::BeginFrame() {
    State& s = S();
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
    std::fill(std::begin(s.keyUp), std::end(s.keyUp), false);
    s.wheel = {};
    s.typed.clear();
    // Ended touches are reported for one frame; the rest rest until they move.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    // This runs before the new events arrive, so a touch that gets none this frame reads as
    // Stationary.
    for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;
    // Events queued during the last frame arrive now; ones they queue wait for the frame after.
    auto queued = std::move(s.queued);
    // The list is taken out and emptied before any event runs, so an event that queues another
    // adds to a fresh list and cannot disturb the loop.
    s.queued.clear();
    for (auto& event : queued) event();
}

void Input::QueueForNextFrame(std::function<void()> event) {
    if (event) S().queued.push_back(std::move(event));
}

void Input::MouseMove(Vector2 p) {
    S().mouse = p;
    Tell(InputEventKind::Move, 0, p);
}
void Input::MouseDown(int b, Vector2 p) {
    S().mouse = p;
    // Only button 0 is heard, because the event carries no button number; other valid buttons
    // still change the state below.
    if (b == 0) Tell(InputEventKind::Down, 0, p);
    if (!Valid(b)) return;
    S().down[b] = true;
    S().held[b] = true;
}
void Input::MouseUp(int b, Vector2 p) {
    S().mouse = p;
    if (b == 0) Tell(InputEventKind::Up, 0, p);
    if (!Valid(b)) return;
    // A press and release between two BeginFrame calls leaves down and up both true and held
    // false, so a quick click is not lost.
    S().up[b] = true;
    S().held[b] = false;
}

void Input::TouchDown(int id, Vector2 p) {
    Tell(InputEventKind::TouchDown, id, p);
    // A finger id that is already listed starts again in its old entry, so the list holds one
    // entry per id.
    for (Touch& t : S().touches)
        if (t.fingerId == id) {
            t = {id, p, TouchPhase::Began};
            return;
        }
    S().touches.push_back({id, p, TouchPhase::Began});
}
void Input::TouchMove(int id, Vector2 p) {
    Tell(InputEventKind::TouchMove, id, p);
    for (Touch& t : S().touches)
        if (t.fingerId == id) {
            t.position = p;
            // A touch that moves in its first frame stays Began, or readers would miss its start.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
}
void Input::TouchUp(int id, Vector2 p) {
    Tell(InputEventKind::TouchUp, id, p);
    for (Touch& t : S().touches)
        if (t.fingerId == id) {
            t.position = p;
            t.phase = TouchPhase::Ended;
        }
}
void Input::KeyDown(KeyCode k) {
    if (!ValidKey(k)) return;
    Tell(InputEventKind::KeyDown, 0, {}, k);
    S().keyDown[int(k)] = true;
    S().keyHeld[int(k)] = true;
}
void Input::KeyUp(KeyCode k) {
    if (!ValidKey(k)) return;
    Tell(InputEventKind::KeyUp, 0, {}, k);
    S().keyUp[int(k)] = true;
    S().keyHeld[int(k)] = false;
}
void Input::MouseWheel(Vector2 notches) {
    S().wheel = S().wheel + notches;
    Tell(InputEventKind::Wheel, 0, {}, KeyCode::Escape, notches.y);
}
void Input::TypeText(const std::string& text) {
    // Bytes of multi-byte UTF-8 characters fail this test whether char is signed or not, so they
    // are dropped one by one.
    for (char c : text)
        if (c > ' ' && c < 0x7f) {
            Tell(InputEventKind::Text, c, {});
            S().typed += c;
        }
}
void Input::SetHorizontalAxis(float value) {
    value = std::clamp(value, -1.f, 1.f);
    // The comparison uses the clamped value: 1.5 after 1 is no change and is not heard.
    if (value != S().horizontal) Tell(InputEventKind::Axis, 0, {}, KeyCode::Escape, value);
    S().horizontal = value;
}
void Input::SetListener(Listener listener) { Heard() = std::move(listener); }
void Input::NoteScreenSize(int width, int height) {
    State& s = S();
    if (width == s.notedWidth && height == s.notedHeight) return;
    // The first size is only remembered: 800 by 600 after 0 by 0 is silent, then 1024 by 768 is
    // heard as a Resize.
    bool first = s.notedWidth == 0 && s.notedHeight == 0;
    s.notedWidth = width;
    s.notedHeight = height;
    if (!first) Tell(InputEventKind::Resize, 0, {float(width), float(height)});
}
// Drops queued events and the noted screen size too, so the next size reported counts as the first
// again.
void Input::Reset() { S() = State{}; }
