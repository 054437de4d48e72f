#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/MathTypes.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// Keys the game reads. Escape is also the phone's back key.
enum class KeyCode {
    Escape,
    Return,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    PageUp,
    PageDown,
    Home,
    End,
    Tab,
    S,          // the shop
    P,          // the power meter's panel
    Z,          // undo (the level editor)
    Y,          // redo (the level editor)
    Backspace,  // takes back a typed character (a level's name)
    F3          // the frame-rate readout
};
constexpr int kKeyCodeCount = int(KeyCode::F3) + 1;

// What a backend fed to Input, as an input script names it (see InputScript).
enum class InputEventKind {
    Down,
    Move,
    Up,
    TouchDown,
    TouchMove,
    TouchUp,
    Key,
    Wheel,
    KeyDown,
    KeyUp,
    Axis,
    Resize,
    Text
};

struct Touch {
    int fingerId = 0;
    Vector2 position;  // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// Pointer, touch and key state of the current frame. Backends feed events between
// BeginFrame calls; game code only reads.
class Input {
  public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();  // screen pixels, origin bottom-left
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetKey(KeyCode key);
    // A game controller's stick, left to right from -1 to 1 (0 inside its dead zone).
    static float horizontalAxis();
    // Wheel turned this frame, in notches: positive y away from the player (scroll up).
    static Vector2 mouseScrollDelta();
    // The characters typed this frame (printable ASCII; a space is the Space key), for a name
    // the player writes.
    static const std::string& inputString();

    // Backend side.
    static void BeginFrame();
    static void MouseMove(Vector2 screen);
    static void MouseDown(int button, Vector2 screen);
    static void MouseUp(int button, Vector2 screen);
    static void TouchDown(int fingerId, Vector2 screen);
    static void TouchMove(int fingerId, Vector2 screen);
    static void TouchUp(int fingerId, Vector2 screen);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void MouseWheel(Vector2 notches);
    // Text the keyboard typed (UTF-8); only printable ASCII other than the space is kept, each
    // character heard as a Text event with its code in `finger`.
    static void TypeText(const std::string& text);
    static void SetHorizontalAxis(float value);
    // Hears every event a backend feeds from now on (screen pixels, origin bottom-left; the
    // wheel's notches or the axis value in value). An empty function stops listening.
    using Listener =
        std::function<void(InputEventKind kind, int finger, Vector2 screen, KeyCode key, float value)>;
    static void SetListener(Listener listener);
    // A window backend reports the viewport's size every frame; a change is heard as a Resize
    // event (its new width and height in screen).
    static void NoteScreenSize(int width, int height);
    static void Reset();
    // Feeds an event (one of the backend calls above) at the start of the next frame, right
    // after BeginFrame, as a backend would: code that runs inside a frame (a bot, a replay)
    // can then press and release without its events being cleared before anyone reads them.
    static void QueueForNextFrame(std::function<void()> event);
};
