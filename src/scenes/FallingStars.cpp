#include "scenes/FallingStars.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody2D.h"
#include "scenes/StarParticle.h"

GameObject* FallingStars::MakeShower(GameObject* parent, int columns) {
    GameObject* shower = GameObject::Create("StarShower", &parent->transform());
    shower->AddComponent<RectTransform>()->Stretch();
    for (int i = 0; i < columns; ++i) {
        GameObject* column = GameObject::Create("FallingStars" + std::to_string(i + 1), &shower->transform());
        auto* rect = column->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {(float(i) + 0.5f) / float(columns), 1};
        rect->sizeDelta = {0, 0};
        // Stars start a little above the top edge, so each is in view within a second.
        rect->anchoredPosition = {0, -150.f - 40.f * float(i % 2)};
        column->AddComponent<FallingStars>();
        GameObject* star = GameObject::Create("Star", &column->transform());
        star->AddComponent<RectTransform>();
        auto* image = star->AddComponent<Image>();
        image->sprite = Sprite::Named("star_full");
        image->raycastTarget = false;
        // Canvas units are small metres: a stronger pull makes the fall take two or three seconds.
        auto* body = star->AddComponent<Rigidbody2D>();
        body->setGravityScale(22.f + 3.f * float(i % 3));
        star->AddComponent<StarParticle>();
    }
    return shower;
}
