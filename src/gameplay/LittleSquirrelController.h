#pragma once
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class Animator;

// One rescued squirrel: it glides down to the ground line and lands there. In puzzle mode each
// lands at a random spot; in endless mode they line up in six places, and the seventh takes the
// first place back, fading out the figure that held it. The line is the game's
// (GameView::rescuedSquirrels).
class LittleSquirrelController : public Component {
  public:
    static constexpr float GROUND_Y = -2.9f;
    static constexpr float GLIDE_SECONDS = 3.0f;
    static constexpr int ENDLESS_PLACES = 6;
    static constexpr float FIRST_PLACE_X = -1.74f;
    static constexpr float PLACE_SPACING = 0.7f;

    // Set with the scene; the figure's clips are played through its keyed animation.
    Ref<Animator> animator;

    // Glides the figure's world position to destination in duration seconds, then lands it.
    Sequence moveTo(Vector3 destination, float duration);
    // The same, and the figure goes away half a second after landing.
    Sequence moveToAndDie(Vector3 destination, float duration);

    // Plays one of the figure's clips ("Dropping", "Landing", "FadeoutAndDie") by name.
    void PlayAnimation(const char* name);

  protected:
    void Start() override;

  private:
    void SetGliding(bool gliding);
    Sequence Glide(Vector3 destination, float duration, bool dieAfter);
};
