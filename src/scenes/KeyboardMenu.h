#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class Button;

// Makes a menu's buttons reachable without a pointer: the arrow keys move a visible focus ring
// between them, Return or Space presses the focused one (the first when none has focus yet),
// and Escape runs onBack when the menu has one. Only the most recently shown menu listens, so a
// popup over a screen takes the keys from the screen beneath it.
class KeyboardMenu : public Component {
  public:
    std::vector<Ref<Button>> buttons;
    // The back key; empty leaves Escape to whatever else the scene does with it.
    std::function<void()> onBack;
    // Return with no button focused; empty presses the first button. A panel where the player
    // types takes Space as a letter (spacePresses false) and Return as "done".
    std::function<void()> onReturn;
    bool spacePresses = true;

    // Moves the focus (clamped; -1 clears it) and shows the ring on that button.
    void Focus(int index);
    int focusedIndex() const { return focused_; }
    // The menu that receives the keys now, or null.
    static KeyboardMenu* Top();

    void Update() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The next button in the direction that is shown and interactable; -1 when there is none.
    int Next(int from, int step) const;
    void ShowRing(Button* button, bool shown);

    int focused_ = -1;
};
