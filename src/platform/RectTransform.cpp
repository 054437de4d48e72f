/*
 * Turns anchors, pivot, size and transform into screen positions. RectInParent places a rectangle
 * in its parent's units, SpaceIn turns it into a rectangle around the pivot plus a map to the
 * screen, and space() chains these up to the nearest canvas. Bounds and hit tests then work on the
 * resulting UiSpace.
 */
#include "platform/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Without overlap the size is clamped to zero: x spans 0 to 10 and 20 to 30 give 10 - 20,
    // stored as width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The product applies o first and this map second, so parent.toScreen * child takes the child's
// units to the screen.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool Affine2::InverseApply(Vector2 p, Vector2& out) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float x = p.x - tx, y = p.y - ty;
    out = {(d * x - c * y) / det, (-b * x + a * y) / det};
    return true;
}

Affine2 Affine2::TRS(Vector2 t, float degrees, Vector2 s) {
    float cs = 1, sn = 0;
    if (degrees != 0) {
        float r = degrees * Mathf::Deg2Rad;
        cs = std::cos(r);
        sn = std::sin(r);
    }
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

std::array<Vector2, 4> UiSpace::Corners() const {
    return {toScreen.Apply({local.x, local.y}), toScreen.Apply({local.xMax(), local.y}),
            toScreen.Apply({local.xMax(), local.yMax()}), toScreen.Apply({local.x, local.yMax()})};
}

Rect Rect::BoundsOf(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect UiSpace::ScreenBounds() const { return Rect::BoundsOf(Corners()); }

bool UiSpace::ContainsScreenPoint(Vector2 screen) const {
    Vector2 p;
    return toScreen.InverseApply(screen, p) && local.Contains(p);
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
}

Rect RectTransform::RectInParent(const Rect& p) const {
    float ax0 = p.x + anchorMin.x * p.width, ax1 = p.x + anchorMax.x * p.width;
    float ay0 = p.y + anchorMin.y * p.height, ay1 = p.y + anchorMax.y * p.height;
    // The anchors span a stretch of the parent and sizeDelta adds to it. In a parent 200 wide
    // starting at 0, anchors 0 to 1 with sizeDelta -20, pivot 0.5 and no offset give w = 180, px =
    // 100 and a left edge of 10.
    float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

UiSpace RectTransform::SpaceIn(const UiSpace& parent) const {
    Rect r = RectInParent(parent.local);
    Vector2 pivotAt{r.x + pivot.x * r.width, r.y + pivot.y * r.height};
    Vector3 s = transform().localScale();
    float angle = transform().localEulerAngles().z;
    UiSpace out;
    out.toScreen = parent.toScreen * Affine2::TRS(pivotAt, angle, {s.x, s.y});
    // The map puts the origin at the pivot, so scale and rotation act about it; the rectangle must
    // therefore start at minus the pivot offset.
    out.local = {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
    return out;
}

UiSpace RectTransform::space() const {
    const GameObject* self = gameObject();
    if (const Canvas* c = self->GetComponent<Canvas>()) return c->space();
    // The nearest ancestor with a Canvas or RectTransform ends the loop. Plain transforms in
    // between are skipped, and their scale and rotation do not count.
    for (Transform* p = transform().parent(); p; p = p->parent()) {
        const GameObject* o = p->gameObject();
        if (const Canvas* c = o->GetComponent<Canvas>()) return SpaceIn(c->space());
        if (const RectTransform* rt = o->GetComponent<RectTransform>()) return SpaceIn(rt->space());
    }
    // Outside any canvas: one unit is one pixel of the whole screen.
    UiSpace screen;
    screen.local = {0, 0, float(Screen::width), float(Screen::height)};
    return SpaceIn(screen);
}
