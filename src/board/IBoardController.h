#pragma once
#include <vector>

#include "core/PlayField.h"
#include "data/GameSession.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class Bubble;

// What the boards and the bubbles need of the game that runs them: the session, the play field,
// the shots in flight, the game's flags, and the calls that score, hand over bubbles to pop and
// to fall, take a shot away and end the game. The gameplay controller implements it; the board
// library owns it, so that boards and bubbles never reach into the gameplay library.
class IBoardController : public Component {
  public:
    IBoardController() { current_ = this; }
    ~IBoardController() override {
        if (current_ == this) current_ = nullptr;
    }
    // The controller of the game in progress (the latest created), or null.
    static IBoardController* Current() { return current_; }

    // This game's play field; the game sets it from the screen when it starts and when the
    // window changes shape, and hands it to its board.
    PlayField playField;
    // What this game is (mode, level, record), made by the scene that started it. The board gets
    // a copy; the bubbles, the aim guide and the bot read this one.
    GameSession session;

    // Shots in flight; the board removes a shot when it attaches it.
    std::vector<Ref<Bubble>> _flyingBubbles;
    bool needUpdateArrowPosition = true;
    bool gameStarted = false;
    bool gameEnded = false;
    bool gamePaused = false;
    bool needUpdateBullet = false;

    virtual void GiveBubblePoint(int p) = 0;
    virtual void SetComboCount(int inc) = 0;
    virtual void IncreaseResource() = 0;
    virtual void AddBubbleToKillList(Bubble* b) = 0;
    virtual void AddBubbleToDropList(Bubble* b) = 0;
    virtual void ReduceShootTrigger() = 0;
    virtual bool HasAnyChance() const = 0;
    virtual void AnnounceVictory() = 0;
    virtual void AnnounceDefeated() = 0;
    // A coin bubble's pop pays a coin, which flies from where it was.
    virtual void SpawnCoinAt(Vector3 position) = 0;

  private:
    static inline IBoardController* current_ = nullptr;
};
