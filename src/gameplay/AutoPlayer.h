#pragma once
#include <string>
#include <vector>

#include "gameplay/ShotSimulator.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class GameplayController;

// Plays a puzzle level (or an endless game, level after level until it is lost) on its own, through the same
// pointer a player uses. When a shot may leave it flies a fan of aims over a copy of the board
// (ShotSimulator), scores where each would land with either bullet and one shot of look-ahead, swaps bullets
// by tapping the swap area when the waiting colour does better, and then presses, drags and lets go along the
// chosen line. Events go through Input's next-frame queue, as a touch screen's would.
class AutoPlayer : public Component {
  public:
    Ref<GameplayController> game;
    // Pause between shots, seconds, so that a demo can be followed.
    float minPause = 0.4f, maxPause = 0.8f;

    // One aim: where the finger lets go (screen pixels, whole), the world point that becomes
    // and the shot's per-frame velocity from it, as the controller computes it.
    struct Aim {
        float degrees = 90;
        Vector2 release, press;
        Vector2 velocity;
    };
    struct Plan {
        Aim aim;
        bool swap = false;
        float score = -1e9f;
        ShotSimulator::Landing landing;
    };

    // The aims a finger can give from the launcher, in half-degree steps, each inside the
    // touch area. Empty before the scene has a camera, a launcher and a touch area.
    std::vector<Aim> Fan(float stepDegrees = 0.5f) const;
    // The best shot over the board as it is now (with a swap when allowSwap).
    Plan Choose(bool allowSwap) const;

    int shotsFired() const { return shots_; }
    // Where the bot expects its last shot to land.
    const ShotSimulator::Landing& expectedLanding() const { return expected_; }
    // The game has ended and its last pops and falls have paid their points.
    bool finished() const { return finished_; }
    // One line for the log of an unattended run: level, outcome, score, shots, stars.
    std::string Summary() const;

    void Update() override;

  private:
    enum class Step { Waiting, Swapping, Dragging, Released };
    Step step_ = Step::Waiting;
    float pause_ = -1;
    float boardY_ = 0;
    int steadyFrames_ = 0;
    int stepFrames_ = 0;
    Aim aim_;
    mutable std::vector<Aim> fan_;
    mutable Vector3 fanView_;
    // The fan's roads from the launcher, the same over every board of one decision.
    mutable std::vector<ShotSimulator::Flight> flights_;
    mutable Vector3 flightsFrom_;
    mutable bool warned_ = false;
    bool holding_ = false;
    bool tapPending_ = false;
    Vector2 tapAt_;
    ShotSimulator::Landing expected_;
    bool swapped_ = false;
    int shots_ = 0;
    const void* thrown_ = nullptr;
    // End-of-game settling.
    int endedFrames_ = 0, quietFrames_ = 0, lastScore_ = 0;
    bool finished_ = false;

    bool ReadyToShoot() const;
    // Lays out the fan for the view and the roads of its aims from the launcher, when either is
    // new; false without a fan.
    bool LayOut(const ShotSimulator& sim, Vector3 from) const;
    void PrepareAims() const;
    Aim AimAt(float degrees) const;
    void Queue(int kind, Vector2 screen);
    // Lifts a press the bot still holds, off the aiming area.
    void LetGo();
    // Taps the win menu's button that goes on to the next endless level.
    void TapContinue();
};
