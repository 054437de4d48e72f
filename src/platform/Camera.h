#pragma once
#include "platform/Component.h"
#include "platform/DrawChanges.h"
#include "platform/MathTypes.h"

// Orthographic camera looking down -z; orthographicSize is the half-height in world units.
class Camera : public Component {
  public:
    Watched<float> orthographicSize = 5;
    Watched<Color> backgroundColor = Color::FromRGB(0x1d2b53);

    // The camera tagged "MainCamera", else the first one; null when there is none.
    static Camera* main();

    float aspect() const;  // width / height of the screen
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

  protected:
    void Awake() override;
    void OnDestroy() override;
};
