#pragma once
#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"
#include "platform/Sprite.h"

// A UI picture filling its RectTransform. An empty sprite draws a plain coloured rectangle.
class Image : public Component {
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    Watched<Sprite> sprite;
    Watched<Color> color = Color::White();
    Watched<Type> type = Type::Simple;
    Watched<FillMethod> fillMethod = FillMethod::Horizontal;
    Watched<int> fillOrigin = 0;
    Watched<bool> fillClockwise = true;
    bool raycastTarget = true;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

  private:
    Watched<float> fillAmount_ = 1;
};
