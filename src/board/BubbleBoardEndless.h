#pragma once
#include "board/BubbleBoard.h"
#include "data/MapData.h"

// The endless board: the puzzle board's grid and rules, with rows generated at random instead
// of read from a level. New rows keep appearing on top, the whole cluster creeps down, and the
// game is lost when it stays below the danger line for three seconds; a level is won by score.
// Columns run 0..8 from the left; rows run upwards from row 0, the first generated, so the row
// generated last is the top row everything hangs from.
class BubbleBoardEndless : public BubbleBoard {
  public:
    static constexpr float BottomLimit = -1.0f;  // the danger line for the lowest bubble
    static constexpr float DANGER_TIME = 3.0f;
    static constexpr float PULL_DOWN_TIME = 0.2f;
    // The cluster's top is kept at least this high by adding rows.
    static constexpr float TOP_ROW_Y = 4.0f;
    static constexpr float START_Y = 3.0f;
    // Bubbles higher than this (far above the screen) do not count for contact.
    static constexpr float IGNORE_ABOVE_Y = 8.0f;
    static constexpr int MAX_BUBBLE_TYPES = 5;
    // Per-frame steps of the board's motion (world units).
    static constexpr float RISE_STEP = 0.01f;
    static constexpr float FAST_DESCENT_STEP = 0.02f;
    static constexpr float CREEP_STEP = 0.005f;
    static constexpr float SLOW_CREEP_STEP = 0.001f;
    static constexpr float SLOW_CREEP_BELOW = 1.0f;

    // Chances, as "one in this many": thunder and ice on colour bubbles, then the special
    // kinds of rows generated during play, tried in this order.
    static constexpr int THUNDER_RATE = 300;
    static constexpr int FROSTED_RATE = 500;
    static constexpr int IRON_RATE = 100;
    static constexpr int BLACKHOLE_RATE = 200;
    static constexpr int COIN_RATE = 75;
    static constexpr int DRAGON_RATE = 500;

    int bubbleTypes = 4;
    int loadingRowsPerFrame = 1;
    int initBubbleRow = 10;
    float pullDownTime = 0;
    // Rising time left; no operation sets it, a template may.
    float moveBackTime = 0;
    bool onWarning = false;
    float dangerTimer = DANGER_TIME;

    BubbleBoardEndless();

    // IBubbleBoard
    void InitBubbleBoard() override;
    void increaseBubbleType() override;
    int GetRandomColor() override;
    void AddFlyingBubble(Bubble* root) override;

    // How this board presents what the shared rules decide: "Touched" on the shot and its quiet
    // neighbours instead of a ripple, a monster that swallows without a show, a black hole that
    // pulls the shot into itself. A level is won at the target score.
    void OnLanded(Bubble* root) override;
    void OnQuietNeighbour(Bubble* b) override;
    void OnSwallowedByMonster(Bubble* root, Bubble* monster) override;
    void OnSwallowedByBlackHole(Bubble* root, Bubble* hole) override;
    bool ReachedTarget() const override;

    // One row of _bubbleEachRow bubbles on top of the others.
    void CreateBubbleRow();
    float GetMapDisplacement() const;

    // Per-frame steps, public so that tests can drive the board without a controller.
    void UpdateLoadingRows();
    void UpdateBoardedBubbles();
    void UpdateMoving();

    void Update() override;

  protected:
    void Start() override;

  private:
    MapData endlessMap_;
};
