#include "scenes/ParallaxScrolling.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

void ParallaxScrolling::Start() { rectTransform = GetComponent<RectTransform>(); }

Vector2 ParallaxScrolling::Step(Vector2 p) const {
    p = p + Velocity / 60.0f;
    if (VerticalParallax) {
        if (p.x < VerticalLimit.x)
            p.x = VerticalLimit.y;
        else if (p.x > VerticalLimit.y)
            p.x = VerticalLimit.x;
    } else if (p.y < HorizontalLimit.x) {
        p.y = HorizontalLimit.x;
    } else if (p.y > HorizontalLimit.y) {
        p.y = HorizontalLimit.y;
    }
    return p;
}

void ParallaxScrolling::Update() {
    if (RectTransform* rect = rectTransform.get()) {
        rect->anchoredPosition = Step(rect->anchoredPosition);
        return;
    }
    Vector3 local = transform().localPosition();
    Vector2 moved = Step(local.xy());
    transform().setLocalPosition({moved.x, moved.y, local.z});
}
