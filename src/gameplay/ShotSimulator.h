#pragma once
#include <array>
#include <utility>
#include <vector>

#include "board/BoardRules.h"
#include "platform/MathTypes.h"

class BubbleBoard;

// A copy of the puzzle board as the player sees it, and the road of one shot over it, frame by
// frame as the game moves a shot: the step and the side-wall bounce, then the board's own rules
// (board/BoardRules.h) for contact, the snap into a free cell, and what the landing frees, pops
// and drops. Grid arithmetic (cells, placement, neighbours) is the board's own.
class ShotSimulator {
  public:
    // A bubble of the copy: the fields the rules read and write, under the bubble's own names.
    struct SimBubble {
        int ID = 0, special = 0, FrostedState = 0;
        bool isThundered = false;
        int _positionX = 0, _positionY = 0;
        int KillID = 0;
        bool markedToKill = false;
        std::vector<SimBubble*> linkedBubbles;
        SimBubble* rootDelay = nullptr;
        SimBubble* touchedBubble = nullptr;
        int dieDelayCount = 0;
        unsigned walkMark = 0;
        Vector3 at;         // world centre
        bool gone = false;  // popped, fallen, flown through or swallowed in this copy
    };

    struct Landing {
        enum class Kind { Attached, LeftField, Stuck };
        Kind kind = Kind::LeftField;
        int column = 0, row = 0;
        std::vector<int> passed;  // transparent and coin bubbles flown through
        int frames = 0;
        int bounces = 0;
        Vector3 contact;  // where the shot met the cluster
    };

    struct Outcome {
        bool won = false;        // a dragon bubble freed, or the board emptied
        bool swallowed = false;  // a monster or black hole took the shot
        int lostShots = 0;       // shots a monster takes away
        int popped = 0, dropped = 0;
        int sameColourNeighbours = 0;
        int dragonDistance = -1;  // grid steps from the landing cell to the nearest dragon; -1 none
    };

    // Reads the board's bubbles and the play field as they are now.
    static ShotSimulator FromBoard(const BubbleBoard& board);

    ShotSimulator() = default;
    ShotSimulator(const ShotSimulator& other) { *this = other; }
    ShotSimulator& operator=(const ShotSimulator& other);
    ShotSimulator(ShotSimulator&&) = default;
    ShotSimulator& operator=(ShotSimulator&&) = default;

    // The shot's flight from `from` with a per-frame velocity, until it lands or leaves.
    Landing Fly(Vector3 from, Vector2 velocity) const;
    // What the landing of a bullet of `kind` sets off. With `after`, the board that is left
    // (scrolled to where it will come to rest) is written there.
    Outcome Resolve(const Landing& landing, int kind, ShotSimulator* after = nullptr) const;

    bool HasColour(int id) const;
    bool Empty() const;
    size_t BubblesLeft() const;

    // ---- what the rules reach ----
    using BubbleType = SimBubble;
    using Rules = BoardRules<ShotSimulator>;
    std::vector<SimBubble*> _bubbleList;
    std::vector<SimBubble*> _nextProcessList;
    std::vector<SimBubble*> _connectedList;
    SimBubble* _lastFlyingBubble = nullptr;
    bool needUpdateBoard = false;
    bool needUpdateDrop = false;
    float lowestBubblePos = 0;
    float reduceY = 0;
    BoardRuleSettings rules;
    std::vector<SimBubble*> dropCandidates;
    bool fullDropCheck = false;

    static SimBubble* Live(SimBubble* entry) { return entry; }
    Vector3 WorldPosition(const SimBubble* b) const { return b->at; }
    void SetWorldPosition(SimBubble* b, Vector3 world) { b->at = world; }
    Vector3 ToLocal(Vector3 world) const { return world - origin_; }
    float TopY() const { return origin_.y; }
    float LeftWall() const { return leftWall_; }
    float RightWall() const { return rightWall_; }
    float Radius() const { return radius_; }
    float CollideRadius() const { return collide_; }
    bool CheckLeftDisplacement(int y) const;
    Vector3 CellPosition(int x, int y) const;
    std::array<std::pair<int, int>, 6> NeighbourCells(int x, int y) const;
    SimBubble* GetBubbleAtGrid(int x, int y, bool transparentSkip) const;
    void SetBubbleLinks(SimBubble* b);
    void PlaceInCell(SimBubble* b, int x, int y);
    void InsertFront(SimBubble* b) { _bubbleList.insert(_bubbleList.begin(), b); }
    void RemoveFromList(SimBubble* b);
    bool OnBoard(const SimBubble* b) const { return !b->gone; }
    bool TakeOut(SimBubble* b);
    void CompactList();
    std::vector<SimBubble*> TakeOutUnmarked(unsigned stamp);
    std::vector<SimBubble*> TakeOutLoose(const std::vector<SimBubble*>& loose);
    void DisconnectBubble(SimBubble* b, bool isKilled);
    void OnAttached(SimBubble*) {}
    void OnPassedThrough(SimBubble*) {}
    void OnLanded(SimBubble*) {}
    void OnSwallowedByMonster(SimBubble* root, SimBubble*);
    void OnSwallowedByBlackHole(SimBubble* root, SimBubble*);
    void OnQuietNeighbour(SimBubble*) {}
    void OnThunder(SimBubble*) {}
    void OnBomb(SimBubble*) {}
    void OnDragonFreed(SimBubble*) {}
    void Repaint(SimBubble* b, int id, int specialCode);
    void ReduceShootTrigger();
    void IncreaseResource();
    void SetComboCount(int count) { combo_ = count; }
    int ComboCount() const { return combo_; }
    void AddBubbleToKillList(SimBubble*);
    void AddBubbleToDropList(SimBubble*);
    void OnDropCheckDone() {}
    bool HasAnyChance() const { return true; }
    bool ReachedTarget() const { return false; }
    void AnnounceVictory();
    void AnnounceDefeated() {}

  private:
    const BubbleBoard* board_ = nullptr;
    Vector3 origin_;  // world position of the board's root object
    float leftWall_ = 0, rightWall_ = 0, topWall_ = 0, botWall_ = 0;
    float radius_ = 0, collide_ = 0;
    int combo_ = 0;
    // The bubbles; never grows past its reserve, so pointers into it stay valid.
    std::vector<SimBubble> store_;
    Outcome* record_ = nullptr;  // where the hooks count what the rules decide

    int IndexOf(const SimBubble* b) const { return int(b - store_.data()); }
    SimBubble* Rebased(const ShotSimulator& from, const SimBubble* b) {
        return b ? &store_[size_t(b - from.store_.data())] : nullptr;
    }
    void MeasureLowest();
    void ScrollToRest();
};
