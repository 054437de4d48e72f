#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class Text;

// The frame-rate readout: averages the frame rate over updateInterval seconds and writes it as
// "59.94 FPS", red under 10, yellow under 30, green otherwise. F3 shows and hides it.
class FPSDisplay : public Component {
  public:
    float updateInterval = 0.5f;

    void Update() override;

    // The readout's text and colour for a frame rate.
    static std::string Format(float fps);
    static Color ColorFor(float fps);

    bool shown() const;
    void SetShown(bool shown);

    // The readout over every scene, made once (later calls only set whether it shows).
    static FPSDisplay* AddOverlay(bool shown);

  protected:
    void Start() override;

  private:
    GameObject* ShownPart() const;

    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    Ref<Text> uitext;
};
