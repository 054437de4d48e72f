#include "scenes/ParallaxScrolling.h"

#include <algorithm>
#include <cmath>

#include "platform/AmbientMotion.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/SceneryFreeze.h"
#include "platform/Screen.h"
#include "platform/Time.h"

namespace {
// World units of one screen pixel under the main camera (0 when there is none).
float PixelInWorld() {
    const Camera* camera = Camera::main();
    if (!camera || camera->orthographicSize <= 0 || Screen::height <= 0) return 0;
    // orthographicSize is half the view's height: 5 on a screen 1000 pixels high gives 0.01.
    return 2 * camera->orthographicSize / float(Screen::height);
}

float SnapTo(float value, float step) { return step > 0 ? std::round(value / step) * step : value; }
}  // namespace

void ParallaxScrolling::Start() {
    rectTransform = GetComponent<RectTransform>();
    worldPosition_ = transform().localPosition().xy();
}

Vector2 ParallaxScrolling::Step(Vector2 p) const {
    // A loop pacing itself slower (the browser's at rest) takes bigger steps: the same speed on screen.
    p = p + Velocity / float(std::max(1, Time::targetFrameRate));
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
    if (SceneryFreeze::Holds(gameObject())) return;
    AmbientMotion::Scope ambient;  // a decoration's drift: nothing the player waits for
    if (RectTransform* rect = rectTransform.get()) {
        rect->anchoredPosition = Step(rect->anchoredPosition);
        return;
    }
    worldPosition_ = Step(worldPosition_);
    float pixel = PixelInWorld();
    Vector3 local = transform().localPosition();
    Vector3 shown{SnapTo(worldPosition_.x, pixel), SnapTo(worldPosition_.y, pixel), local.z};
    if (!(shown == local)) transform().setLocalPosition(shown);
}
