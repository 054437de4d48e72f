#pragma once
#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/UiEvent.h"

// A scroll view: its own RectTransform is the viewport, `content` (a child of it) moves when
// the player drags, keeps gliding after release and decelerates, and is held inside the
// viewport either hard (Clamped) or with a spring (Elastic). Children outside are clipped.
class ScrollRect : public Component {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to pull the content back
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    Watched<bool> clipContent = true;
    UiEvent<Vector2> onValueChanged;  // normalized position
    Vector2 velocity;                 // canvas units per second
    // Canvas units one notch of the mouse wheel moves the content, while the pointer is over
    // the view; 0 ignores the wheel.
    float scrollSensitivity = 0;

    // 0 = left / bottom edge of the content in view, 1 = right / top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity = {}; }
    // Moves the content by delta canvas units at once, held inside the view's bounds (keys,
    // the wheel); stops any glide.
    void ScrollBy(Vector2 delta);

    // EventSystem side, screen pixels.
    void OnBeginDrag(Vector2 screen);
    void OnDrag(Vector2 screen);
    void OnEndDrag(Vector2 screen);

    void Update() override;

  private:
    struct Bounds {
        Vector2 min, max;
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    float UnitsPerPixel() const;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    bool hasPrevPosition_ = false;
};
