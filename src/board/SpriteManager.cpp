/*
 * Registers the component that woke last as the shared instance and maps bubble kinds to packed
 * sprite slots, with null for a kind that has none.
 */
#include "board/SpriteManager.h"

void SpriteManager::Awake() { _instance = this; }

void SpriteManager::OnDestroy() {
    // A newer manager may have registered already; its entry must stay.
    if (_instance == this) _instance = nullptr;
}

const Sprite* SpriteManager::GetSpriteWithID(int id, int) const {
    if (id >= 1 && id <= 14) return &BubbleSprites[size_t(id - 1)];
    switch (id) {
        case 19:
            return &BubbleSprites[14];
        case 20:
            return &BubbleSprites[15];
        case 26:
            return &BubbleSprites[16];
        default:
            return nullptr;
    }
}

const Sprite* SpriteManager::GetSprite(int id, int unused) {
    return _instance ? _instance->GetSpriteWithID(id, unused) : nullptr;
}
