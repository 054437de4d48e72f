#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"
#include "platform/RectTransform.h"

// Root of a UI tree. Children lay themselves out in canvas units; the canvas maps those to
// screen pixels so that the layout made for referenceResolution fits any window.
class Canvas : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    Watched<ScaleMode> scaleMode = ScaleMode::ScaleWithScreenSize;
    Watched<Vector2> referenceResolution = Vector2{1080, 1920};
    // 0 follows the screen width, 1 the height, between blends the two (logarithmically).
    Watched<float> matchWidthOrHeight = 1;
    Watched<float> constantScale = 1;  // for ConstantPixelSize
    Watched<int> sortingOrder = 0;     // higher canvases draw on top

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle (the whole screen) in canvas units, with its map to pixels.
    UiSpace space() const;

    // The nearest canvas at or above the object; null when it is not inside one.
    static Canvas* Of(const GameObject* object);
    // Every canvas alive, in creation order.
    static const std::vector<Canvas*>& All();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
