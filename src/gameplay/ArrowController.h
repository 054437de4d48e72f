#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "platform/Sprite.h"

class GameObject;

class GameplayController;
class SpriteRenderer;
struct PlayField;

// The dotted aim guide: a main line from the launcher along the aim up to the cluster or a
// side wall, and one mirrored bounce line from the wall. The dots take the loaded bubble's colour.
class ArrowController : public Component {
  public:
    int lengthNormal = 30;
    int lengthExtend = 2;
    Prefab DotObject;
    // Six plain colours, then the bomb and the wild bubble.
    std::array<Sprite, 8> colorPack;
    std::vector<Ref<SpriteRenderer>> ArrowParts;
    Ref<GameplayController> gameplayController;
    Ref<GameObject> extender;
    Ref<GameObject> partsContainer;
    std::vector<Ref<SpriteRenderer>> extenderParts;
    Ref<GameObject> startPoint;
    // The first level whose bounce line is drawn long.
    int LimitLevel = 5;

    void CreateDots();
    void UpdateArrow(bool powerUp);
    void UpdateDotColor(int id);
    void SetHighlightVisible(bool visible);
    bool CheckPos(Vector3 pos);

    int shownColorId() const { return currentID; }
    int wallReached() const { return needExtend; }

  protected:
    void Awake() override;

  private:
    bool Touches(Vector3 pos) const;
    // The walls and bubble size of the guide's game (the default field outside one).
    const PlayField& Field() const;

    int currentID = -1;
    bool stopped = false;
    int needExtend = 0;
    float bounceY = 0;
};
