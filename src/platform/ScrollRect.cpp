/*
 * Drag, wheel and glide each work out a new anchored position for the content, with
 * CalculateOffset telling how far it must move back to fill the view, and store it through
 * SetContentPosition. Drag events only place the content; Update measures the speed of that
 * movement and, after release, uses it for the glide or the spring. Update is also where
 * onValueChanged fires, so a position set by a method is reported on the next Update.
 */
#include "platform/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace {

// Critically damped spring towards target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x). With current 10, target 0, speed 0, smoothTime 0.1 and dt 0.02, x is
    // 0.4 and decay about 0.67, which gives a result of about 9.38 and a speed of about -53.6.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True once the step has passed the target; stopping there keeps the spring from swinging out
    // on the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

// Resistance when the content is dragged past its edge: the further out, the stiffer.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretching < 0 ? -1.f : 1.f;
    // Grows with the stretch but stays below viewSize: 100 units past the edge of a 200 unit view
    // give about 43.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

float ScrollRect::UnitsPerPixel() const {
    const Canvas* canvas = Canvas::Of(gameObject());
    // A scale factor of 2 gives 0.5, so a drag of 10 pixels moves the content 5 units.
    float s = canvas ? canvas->scaleFactor() : 1.f;
    return s > 0 ? 1.f / s : 1.f;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const auto* rect = GetComponent<RectTransform>();
    if (!rect) return {};
    Rect r = rect->space().local;
    return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// The result is in the view's local space, like that of ViewBounds, so the two can be compared
// directly.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content.get();
    const auto* view = GetComponent<RectTransform>();
    if (!c || !view) return {};
    Rect viewLocal = view->space().local;
    Rect r = c->RectInParent(viewLocal);
    // The content's own scale grows it around its pivot.
    Vector3 s = c->transform().localScale();
    Vector2 pivotAt{r.x + c->pivot.x * r.width, r.y + c->pivot.y * r.height};
    Bounds b{{pivotAt.x - c->pivot.x * r.width * s.x, pivotAt.y - c->pivot.y * r.height * s.y},
             {pivotAt.x + (1 - c->pivot.x) * r.width * s.x, pivotAt.y + (1 - c->pivot.y) * r.height * s.y}};
    // Content smaller than the view behaves as if it were as large, placed by its pivot.
    Bounds v{{viewLocal.x, viewLocal.y}, {viewLocal.xMax(), viewLocal.yMax()}};
    for (int axis = 0; axis < 2; ++axis) {
        float size = Axis(b.max, axis) - Axis(b.min, axis);
        float viewSize = Axis(v.max, axis) - Axis(v.min, axis);
        if (size < viewSize) {
            // The pivot shares out the missing size: content 200 high in a 300 high view with
            // pivot y 1 gets all 100 units added below, so it rests against the top edge.
            float grow = viewSize - size, p = Axis(c->pivot, axis);
            Axis(b.min, axis) -= grow * p;
            Axis(b.max, axis) += grow * (1 - p);
        }
    }
    return b;
}

// Returns the correction still needed if the content were moved by delta. With the view at 0..100,
// content at -50..150 and a delta of 80, the low edge lands at 30, so the offset is -30.
// ContentBounds is never smaller than the view, so at most one edge per axis can leave a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !content) return offset;
    Bounds view = ViewBounds(), b = ContentBounds();
    const bool enabledAxis[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxis[axis]) continue;
        float lo = Axis(b.min, axis) + Axis(delta, axis), hi = Axis(b.max, axis) + Axis(delta, axis);
        float minOffset = Axis(view.min, axis) - lo, maxOffset = Axis(view.max, axis) - hi;
        if (minOffset < -0.001f)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

Vector2 ScrollRect::normalizedPosition() const {
    Vector2 out;
    if (!content) return out;
    Bounds view = ViewBounds(), b = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden =
            (Axis(b.max, axis) - Axis(b.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        // With nothing hidden there is no range to divide by, so the answer is one end or the
        // other. Otherwise content at -50..150 behind a view at 0..100 hides 100 units and gives
        // 50 / 100 = 0.5.
        if (std::fabs(hidden) < 0.001f)
            Axis(out, axis) = Axis(view.min, axis) > Axis(b.min, axis) ? 1.f : 0.f;
        else
            Axis(out, axis) = (Axis(view.min, axis) - Axis(b.min, axis)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    Bounds view = ViewBounds(), b = ContentBounds();
    Vector2 p = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden =
            (Axis(b.max, axis) - Axis(b.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        // The inverse of normalizedPosition: with the view starting at 0 and 100 units hidden,
        // 0.25 puts the content's low edge at -25. Values outside 0..1 are not clamped.
        float wantedMin = Axis(view.min, axis) - Axis(position, axis) * hidden;
        Axis(p, axis) += wantedMin - Axis(b.min, axis);
    }
    SetContentPosition(p);
    velocity = {};
}

void ScrollRect::ScrollBy(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    Vector2 position = c->anchoredPosition + delta;
    // Whatever the movement type, a step never leaves the content outside the view.
    if (movementType != MovementType::Unrestricted) position = position + CalculateOffset(position - c->anchoredPosition);
    SetContentPosition(position);
    velocity = {};
}

void ScrollRect::OnBeginDrag(Vector2 screen) {
    if (!content) return;
    dragging_ = true;
    velocity = {};
    pointerStart_ = screen;
    contentStart_ = content->anchoredPosition;
}

void ScrollRect::OnDrag(Vector2 screen) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    // Measured from where the drag began, not from the last position, so clamping and rubber
    // resistance do not add up from event to event.
    Vector2 position = contentStart_ + (screen - pointerStart_) * UnitsPerPixel();
    // The bounds reflect the current position, so the offset takes the move relative to that, not
    // to the drag's start.
    Vector2 offset = CalculateOffset(position - c->anchoredPosition);
    position = position + offset;
    if (movementType == MovementType::Elastic) {
        Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0)
                Axis(position, axis) -=
                    RubberDelta(Axis(offset, axis), Axis(view.max, axis) - Axis(view.min, axis));
    }
    SetContentPosition(position);
}

// The velocity is left as it is, for Update to carry on as a glide.
void ScrollRect::OnEndDrag(Vector2) { dragging_ = false; }

void ScrollRect::Update() {
    RectTransform* c = content.get();
    if (!c) return;
    // Menus keep scrolling while the game is paused, so real time drives the motion.
    float dt = Time::unscaledDeltaTime;
    // Also protects the division by dt in the drag speed below.
    if (dt <= 0) return;
    if (scrollSensitivity != 0 && !dragging_) {
        Vector2 wheel = Input::mouseScrollDelta();
        const auto* view = GetComponent<RectTransform>();
        Vector3 mouse = Input::mousePosition();
        if (wheel != Vector2{} && view && view->space().ContainsScreenPoint({mouse.x, mouse.y}))
            // Turning the wheel away from the player looks further up (or left) the content.
            ScrollBy({-wheel.x * scrollSensitivity, -wheel.y * scrollSensitivity});
    }
    // The first Update only takes the position as its baseline, so the initial layout is neither
    // reported as a change nor measured as speed.
    if (!hasPrevPosition_) {
        prevPosition_ = c->anchoredPosition;
        hasPrevPosition_ = true;
    }
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity != Vector2{})) {
        Vector2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity, axis);
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float& p = Axis(position, axis);
                // v refers to velocity itself, so the spring takes over the speed of the glide and
                // keeps it from frame to frame.
                p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at a rate of 0.135, half
                // a second leaves about 0.37 of the speed and a full second 0.135.
                v *= std::pow(decelerationRate, dt);
                // The decay alone would hardly reach zero; the cut-off ends the glide.
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            Vector2 clampOffset = CalculateOffset(position - c->anchoredPosition);
            position = position + clampOffset;
            // Speed is dropped only on the axis that hit an edge, so the other one keeps gliding.
            if (clampOffset.x != 0) velocity.x = 0;
            if (clampOffset.y != 0) velocity.y = 0;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        Vector2 fresh = (c->anchoredPosition - prevPosition_) / dt;
        // Blends towards the latest speed, by 0.2 at a dt of 0.02 and fully from 0.1 up. One jerky
        // frame counts for less, and holding the pointer still before release lets the glide die
        // away.
        velocity = velocity + (fresh - velocity) * std::min(1.f, dt * 10);
    }
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    // Compares with the last reported position, so moves made by other code between updates are
    // reported too.
    if (c->anchoredPosition != prevPosition_) {
        prevPosition_ = c->anchoredPosition;
        onValueChanged.Invoke(normalizedPosition());
    }
}
