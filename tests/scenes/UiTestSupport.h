#pragma once
#include <functional>
#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/World.h"

// Drives the headless frame loop with pointer and key events that arrive at the start of a
// frame, as a backend would feed them. Install() once the world has been reset.
class UiDriver {
  public:
    void Install() {
        World::Get().SetInputHook([this] {
            auto now = std::move(queued_);
            queued_.clear();
            for (auto& event : now) event();
        });
    }
    static void Uninstall() { World::Get().SetInputHook(nullptr); }

    static void Frame() { World::Get().Frame(1.0f / 60); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static void Seconds(float s) { Frames(int(s * 60 + 0.5f)); }
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    // One frame with the event at its start.
    void Step(std::function<void()> event) {
        queued_.push_back(std::move(event));
        Frame();
    }
    // Press and release at a screen point (two frames), the way a finger taps.
    void TapAt(Vector2 screen) {
        Step([screen] { Input::MouseDown(0, screen); });
        Step([screen] { Input::MouseUp(0, screen); });
    }
    // Taps the centre of a UI object.
    void Tap(const GameObject* object) {
        auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
        if (!rect) return;
        Rect r = rect->screenRect();
        TapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    void Tap(const Button* button) { Tap(button ? button->gameObject() : nullptr); }
    void Key(KeyCode key) {
        Step([key] { Input::KeyDown(key); });
        Step([key] { Input::KeyUp(key); });
    }
    void KeyDown(KeyCode key) {
        Step([key] { Input::KeyDown(key); });
    }
    void KeyUp(KeyCode key) {
        Step([key] { Input::KeyUp(key); });
    }

  private:
    std::vector<std::function<void()>> queued_;
};
