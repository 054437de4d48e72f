#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/Sprite.h"

// The scene's bubble sprites: kinds 1-14, then the transparent, coin and bomb bubbles.
class SpriteManager : public Component {
  public:
    static inline SpriteManager* _instance = nullptr;

    std::array<Sprite, 17> BubbleSprites;

    // The sprite of a kind, or null. The second argument is unused.
    const Sprite* GetSpriteWithID(int id, int unused = 0) const;
    static const Sprite* GetSprite(int id, int unused = 0);

  protected:
    void Awake() override;
    void OnDestroy() override;
};
