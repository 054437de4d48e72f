/*
 * Keeps a value within its bounds and mirrors it in the fill image and handle; drags come in as a
 * screen point and leave through the same Set as values from code.
 */
#include "platform/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
    // The bounds may be given in reverse, but std::clamp needs them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    Refresh();
    // Handlers run last, so they see the new value already stored and shown.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::Refresh() {
    float t = normalizedValue();
    if (Image* fill = fillImage.get()) {
        if (fill->type == Image::Type::Simple) {
            fill->type = Image::Type::Filled;
            fill->fillMethod = Image::FillMethod::Horizontal;
        }
        fill->setFillAmount(t);
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = Vector2{t, handle->anchorMin.y};
        handle->anchorMax = Vector2{t, handle->anchorMax.y};
    }
}

void Slider::OnDrag(Vector2 screen) {
    if (!interactable) return;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    UiSpace s = rect->space();
    Vector2 local;
    if (!s.toScreen.InverseApply(screen, local) || s.local.width <= 0) return;
    // With a left edge at -100 and a width of 200, a pointer at -50 gives 0.25.
    SetNormalizedValue((local.x - s.local.x) / s.local.width);
}
