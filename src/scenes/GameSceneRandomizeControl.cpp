/*
 * Picks one background when the scene wakes and gives the same sprite to whichever targets are
 * set: the UI image, the world renderer or both.
 */
#include "scenes/GameSceneRandomizeControl.h"

#include "platform/Debug.h"
#include "platform/Image.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

void GameSceneRandomizeControl::Awake() {
    if (spriteBackground.empty()) {
        Debug::LogWarning("GameSceneRandomizeControl has no backgrounds to pick from");
        return;
    }
    // The result indexes the list without a check, so it must stay below the size; the return
    // above keeps the range from being empty.
    chosen_ = Random::DecorationRange(0, int(spriteBackground.size()));
    const Sprite& sprite = spriteBackground[size_t(chosen_)];
    if (Image* image = imageBackground.get()) image->sprite = sprite;
    if (SpriteRenderer* renderer = spriteRendererBackground.get()) {
        // Keep the renderer's size: the choice changes the picture, not the layout.
        renderer->sprite = Sprite::Named(sprite.name, renderer->sprite.size);
    }
}
