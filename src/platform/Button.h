#pragma once
#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"
#include "platform/UiEvent.h"

// A pressable UI control. The EventSystem presses and clicks it; the Image on the same
// object is drawn with tint() so the player sees the press and the disabled state.
class Button : public Component {
  public:
    Watched<bool> interactable = true;
    Watched<Color> normalColor = Color::White();
    Watched<Color> pressedColor = Color{0.78f, 0.78f, 0.78f, 1};
    Watched<Color> disabledColor = Color{0.78f, 0.78f, 0.78f, 0.5f};
    UiEvent<> onClick;

    void AddListener(std::function<void()> handler) { onClick.AddListener(std::move(handler)); }
    // Runs the click handlers when the button is interactable and active; false otherwise.
    bool Click();

    bool isPressed() const { return pressed_; }
    Color tint() const;

    // EventSystem side: the pointer went down on it (true) or left it / was released (false).
    void SetPressed(bool pressed) { pressed_ = pressed; }

  protected:
    void OnDisable() override { pressed_ = false; }

  private:
    Watched<bool> pressed_ = false;
};
