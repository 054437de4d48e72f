#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/Component.h"

// A menu that grows in over the scene: its buttons react only once it has reached full size
// (a tap meant for the game cannot hit a menu still growing), one press at a time. A press
// runs onAction with the button's action index once the button's press effect has played.
class Button;

class MenuPanel : public Component {
  public:
    std::function<void(int)> onAction;

    // Full size, not growing or shrinking, and no press under way.
    bool ready() const;
    // What a button of the menu calls; ignored while the menu is not ready.
    void Press(int index);
    // A button that can also be pressed only while `allowed` holds (a purchase the balance covers).
    void RequireFor(const Button* button, std::function<bool()> allowed);

    void Update() override;

  protected:
    void OnEnable() override;

  private:
    Sequence RunAction(int index);
    void SetButtonsInteractable(bool interactable);
    bool pressing_ = false;
    std::vector<std::pair<const Button*, std::function<bool()>>> conditions_;
};
