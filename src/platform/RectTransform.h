#pragma once
#include <array>

#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"

// An axis-aligned rectangle; on screen it is in pixels with the origin bottom-left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const Rect&) const = default;
    static Rect Intersect(const Rect& a, const Rect& b);
    // The smallest upright rectangle holding the four points.
    static Rect BoundsOf(const std::array<Vector2, 4>& corners);
};

// 2D affine map (rotation, scale, translation): screen = M * local.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx; y' = b x + d y + ty
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;
    // False when the map is degenerate (a zero scale); out is left untouched then.
    bool InverseApply(Vector2 screen, Vector2& out) const;
    static Affine2 TRS(Vector2 translation, float degrees, Vector2 scale);
};

// Where a UI element lives: its rectangle in its own units (canvas units, origin at its pivot)
// and the map from those units to screen pixels.
struct UiSpace {
    Affine2 toScreen;
    Rect local;
    std::array<Vector2, 4> Corners() const;  // bottom-left, bottom-right, top-right, top-left
    Rect ScreenBounds() const;
    bool ContainsScreenPoint(Vector2 screen) const;
};

// Placement of a UI object inside its parent's rectangle. anchoredPosition and sizeDelta are
// in canvas units; scale and z rotation come from the object's transform.
class RectTransform : public Component {
  public:
    Watched<Vector2> anchorMin = Vector2{0.5f, 0.5f};
    Watched<Vector2> anchorMax = Vector2{0.5f, 0.5f};
    Watched<Vector2> pivot = Vector2{0.5f, 0.5f};
    Watched<Vector2> anchoredPosition = Vector2{0, 0};
    Watched<Vector2> sizeDelta = Vector2{100, 100};

    // Makes the rectangle fill its parent's.
    void Stretch();

    // This element's rectangle in its parent's units (before its own scale and rotation).
    Rect RectInParent(const Rect& parentLocal) const;
    // This element's space given its parent's.
    UiSpace SpaceIn(const UiSpace& parent) const;
    // Walks up to the canvas (or the whole screen when there is none).
    UiSpace space() const;
    Rect screenRect() const { return space().ScreenBounds(); }
    // Size of the rectangle in canvas units.
    Vector2 rectSize() const { return {space().local.width, space().local.height}; }
};
