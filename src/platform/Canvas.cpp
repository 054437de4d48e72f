#include "platform/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::Awake() {
    Registry().push_back(this);
    EventSystem::EnsureInstalled();
}

void Canvas::OnDestroy() { std::erase(Registry(), this); }

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale.get() : 1.f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || Screen::width <= 0 || Screen::height <= 0)
        return 1.f;
    float logW = std::log2(float(Screen::width) / referenceResolution.x);
    float logH = std::log2(float(Screen::height) / referenceResolution.y);
    return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
}

UiSpace Canvas::space() const {
    float s = scaleFactor();
    UiSpace out;
    out.toScreen = Affine2::TRS({0, 0}, 0, {s, s});
    out.local = {0, 0, float(Screen::width) / s, float(Screen::height) / s};
    return out;
}

Canvas* Canvas::Of(const GameObject* object) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}
