#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class GameObject;
class SpriteRenderer;
class TextMesh;

// Shows the endless board's danger: while its cluster hangs below the danger line and the
// timer runs, the line flashes, a warning blinks above it and an alarm sounds twice a second.
// Otherwise the line rests, dimmer. Presentation only; the board decides.
class DangerWarning : public Component {
  public:
    static constexpr float FLASHES_PER_SECOND = 4.0f;
    static constexpr float ALARM_SECONDS = 0.5f;
    // The warning's face pulses from bright yellow to white and grows by a fifth; its dark ring
    // stays solid, so it never fades into the bubbles' colours.
    static constexpr Color kFaceColor = Color::FromRGB(0xffe14d);
    static constexpr Color kFlashColor = Color::FromRGB(0xffffff);
    static constexpr Color kOutlineColor = Color::FromRGB(0x14060a);
    static constexpr float kPulseGrowth = 0.2f;

    Ref<SpriteRenderer> line;
    Ref<TextMesh> label;
    // Dark copies of the label all round it (children of its object, so they pulse with it).
    std::vector<Ref<TextMesh>> outline;

    bool warning() const { return warning_; }

    void Update() override;

  private:
    bool warning_ = false;
    float shownFor_ = 0;
    float untilAlarm_ = 0;
};
