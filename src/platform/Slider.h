#pragma once
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/UiEvent.h"

// A value between minValue and maxValue shown by a fill image (and an optional handle),
// set by code or by pressing and dragging along it from left to right.
class Slider : public Component {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<Image> fillImage;           // its fill amount follows the value
    Ref<RectTransform> handleRect;  // its x anchors follow the value
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(t)); }

    // EventSystem side: the pointer pressed or dragged at a screen point.
    void OnPointerDown(Vector2 screen) { OnDrag(screen); }
    void OnDrag(Vector2 screen);

  protected:
    void Start() override { Refresh(); }

  private:
    void Set(float v, bool notify);
    void Refresh();
    float value_ = 0;
};
