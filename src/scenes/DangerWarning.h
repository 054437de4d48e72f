#pragma once
#include <vector>

#include "platform/Component.h"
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

    Ref<SpriteRenderer> line;
    Ref<TextMesh> label;
    // Dark copies of the label just around it, so it reads over bubbles of its own red.
    std::vector<Ref<TextMesh>> outline;

    bool warning() const { return warning_; }

    void Update() override;

  private:
    bool warning_ = false;
    float shownFor_ = 0;
    float untilAlarm_ = 0;
};
