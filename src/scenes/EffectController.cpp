/*
 * Builds its effect templates with the object and, on Awake, copies them into the static slots of
 * BubbleEffects. Instance marks the one controller allowed to do this.
 */
#include "scenes/EffectController.h"

#include <string>

#include "board/BubbleEffects.h"
#include "board/DisplayAnimations.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

EffectController::EffectController() {
    for (int kind = 21; kind <= 25; ++kind) {
        std::string name = "Bird" + std::to_string(kind);
        // Name and kind are captured by value because the builder runs after the loop has moved
        // on; kind 21 makes "Bird21" with the sprite "bird_21".
        Birds.push_back({name, [name, kind] {
                             GameObject* bird = GameObject::Create(name);
                             auto* renderer = bird->AddComponent<SpriteRenderer>();
                             renderer->sprite = Sprite::Named("bird_" + std::to_string(kind), {0.42f, 0.42f});
                             renderer->sortingOrder = 20;
                             DisplayAnimations::AddBirdFlap(bird, kind);
                             return bird;
                         }});
    }
}

void EffectController::Awake() {
    if (Instance && Instance != this) {
        // The first controller stays; this one's object leaves the scene before Awake returns.
        DestroyImmediate(gameObject());
        return;
    }
    Instance = this;
    BubbleEffects::bubbleExplosion = bubbleExplosion;
    BubbleEffects::bubbleBoom = bubbleBoom;
    BubbleEffects::iceBreak = iceBreak;
}

void EffectController::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the controller that stays.
    if (Instance == this) Instance = nullptr;
}
