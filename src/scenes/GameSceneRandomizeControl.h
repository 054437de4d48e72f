#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Sprite.h"

class Image;
class SpriteRenderer;

// Shows one of the game backgrounds, picked at random when the scene is made. The picture is
// a UI image, or a world sprite where the background must scroll with the camera.
class GameSceneRandomizeControl : public Component {
  public:
    Ref<Image> imageBackground;
    Ref<SpriteRenderer> spriteRendererBackground;
    std::vector<Sprite> spriteBackground;

    // Which one it showed (-1 before it chose, or with no sprites).
    int chosen() const { return chosen_; }

  protected:
    void Awake() override;

  private:
    int chosen_ = -1;
};
