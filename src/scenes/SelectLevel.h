#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

class GameObject;
class LevelSelectController;
class Text;

// One level button of the map: shows its number and stars when the level can be played, a
// padlock over its number when it cannot, and opens the play dialog when pressed. A locked one
// answers a press too: it shakes and the map says which level opens it.
class SelectLevel : public Component {
  public:
    int ID = 1;
    Ref<Text> MapName;
    Ref<GameObject> StarContainer;
    std::array<Ref<GameObject>, 3> Stars;
    // The padlock shown on a locked button, and the button's pictures open and locked.
    Ref<GameObject> Lock;
    // The small number under the padlock.
    Ref<Text> LockedName;
    // Where a locked press is told.
    Ref<LevelSelectController> map;
    Sprite openSprite;
    Sprite lockedSprite;

    void SetLevel(int id);
    // The press: the button's pop, then Selected after it.
    void Select();
    void Selected();
    // Calls off a press whose dialog has not opened yet; false when none is on its way.
    static bool CancelPendingSelect();
    bool pressable() const { return pressable_; }

  protected:
    void Awake() override;

  private:
    bool pressable_ = false;
    static inline Ref<SelectLevel> pending_;
};
