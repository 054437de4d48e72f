#pragma once
#include "platform/MathTypes.h"

class GameObject;

// Routes the pointer (primary mouse button, else the first touch) to the UI: the topmost
// raycast target under a press decides which button, slider or scroll view gets it. A button
// clicks when the pointer is released over it; moving past the drag threshold hands the
// gesture to the nearest slider or scroll view instead.
class EventSystem {
  public:
    // Registers the per-frame pointer step with the frame loop (idempotent; canvases call it).
    static void EnsureInstalled();
    // One pointer step; the frame loop calls it after the updates.
    static void Process();
    // Forgets any press or drag in progress (scene change).
    static void Clear();

    // True when the pointer is over a raycast target of an active canvas.
    static bool IsPointerOverUI();
    // The topmost raycast target (Image or Text with raycastTarget) at a screen point, or null.
    static GameObject* RaycastTop(Vector2 screen);

    static inline float dragThresholdPixels = 10;
};
