#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class GameObject;
class LevelSelectController;
class ScrollRect;
class SelectLevel;

// The map from the keyboard: the up and down arrows scroll (held), Page Up / Page Down scroll
// by most of a screen, left and right choose the previous or next playable level, Home and
// End the first and the highest, and Return or Space press the chosen level. The play dialog
// has a keyboard menu of its own. The chosen level wears a ring once a key has been used.
class LevelSelectKeyboard : public Component {
  public:
    Ref<LevelSelectController> controller;
    Ref<ScrollRect> scroll;
    Ref<GameObject> FocusRing;
    std::vector<Ref<SelectLevel>> levels;  // in level order

    static constexpr float ARROW_SPEED = 1600;  // canvas units per second
    static constexpr float PAGE_FRACTION = 0.8f;

    // The level the keys act on; 0 before the map has placed its icon.
    int focusedLevel() const { return focused_; }
    void Update() override;

  private:
    int HighestPlayable() const;
    void Focus(int level);
    void KeepInView(const SelectLevel& level);

    int focused_ = 0;
};
