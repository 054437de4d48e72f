#pragma once
#include "platform/MathTypes.h"

class GameObject;

// Routes the pointer (primary mouse button, else the first touch) to the UI: the topmost
// raycast target under a press decides which button, slider or scroll view gets it. A button
// clicks when the pointer is released over it; moving past the drag threshold hands the
// gesture to the nearest slider or scroll view instead.
//
// A press reaches the UI before game code: each frame, before the updates, a press that begins
// on UI that takes presses (a PressTaker: the HUD, the menus), or while a modal one is open (the
// shop), is marked taken until its release. Game code reads the pointer only when nobody took it.
class EventSystem {
  public:
    // Registers the per-frame pointer step with the frame loop (idempotent; canvases call it).
    static void EnsureInstalled();
    // One pointer step; the frame loop calls it after the updates.
    static void Process();
    // Forgets any press or drag in progress (scene change).
    static void Clear();

    // True when the UI took the pointer's gesture in progress (from its press to its release).
    static bool PointerTaken();
    // True when a press beginning at this screen point lands on UI that takes presses (a modal
    // taker aside): what an unattended player checks before it puts its finger down.
    static bool TakesPressAt(Vector2 screen);

    // True when the pointer is over a raycast target of an active canvas.
    static bool IsPointerOverUI();
    // The topmost raycast target (Image or Text with raycastTarget) at a screen point, or null.
    static GameObject* RaycastTop(Vector2 screen);

    static inline float dragThresholdPixels = 10;
};
