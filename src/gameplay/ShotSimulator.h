#pragma once
#include <algorithm>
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
    struct SimBubble;
    // A bubble's links, kept inside the bubble so that copying a board allocates nothing per
    // bubble. A bubble has six neighbour cells; two bubbles in one cell can add a few more.
    class LinkList {
      public:
        static constexpr size_t kCapacity = 16;
        SimBubble** begin() { return items_.data(); }
        SimBubble** end() { return items_.data() + count_; }
        SimBubble* const* begin() const { return items_.data(); }
        SimBubble* const* end() const { return items_.data() + count_; }
        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        SimBubble*& operator[](size_t i) { return items_[i]; }
        SimBubble* operator[](size_t i) const { return items_[i]; }
        void push_back(SimBubble* b) {
            if (count_ < kCapacity) items_[count_++] = b;
        }
        void erase(SimBubble** at) {
            std::copy(at + 1, end(), at);
            --count_;
        }
        void clear() { count_ = 0; }

      private:
        std::array<SimBubble*, kCapacity> items_{};
        size_t count_ = 0;
    };

    // A bubble of the copy: the fields the rules read and write, under the bubble's own names.
    struct SimBubble {
        int ID = 0, special = 0, FrostedState = 0;
        bool isThundered = false;
        int _positionX = 0, _positionY = 0;
        int KillID = 0;
        bool markedToKill = false;
        LinkList linkedBubbles;
        SimBubble* rootDelay = nullptr;
        SimBubble* touchedBubble = nullptr;
        int dieDelayCount = 0;
        unsigned walkMark = 0;
        Vector3 at;                       // world centre
        bool gone = false;                // popped, fallen, flown through or swallowed in this copy
        int order = 0;                    // rises along the board list
        SimBubble* nextInCell = nullptr;  // the next bubble of the same cell, in list order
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

    // The road of a shot from `from` with a per-frame velocity, frame by frame, whatever the
    // board: where it is, how it moves and how often it has bounced. Until it leaves the field
    // below, or rises past any board.
    struct Flight {
        std::vector<Vector3> at;
        std::vector<Vector2> velocity;
        std::vector<int> bounces;
        bool leaves = false;  // the frame after the last one takes it out at the bottom
    };
    Flight Trace(Vector3 from, Vector2 velocity) const;
    // The shot's flight over this board, until it lands or leaves.
    Landing Fly(const Flight& flight) const;
    Landing Fly(Vector3 from, Vector2 velocity) const { return Fly(Trace(from, velocity)); }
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
    void InsertFront(SimBubble* b);
    // The bubbles of the cells around pos (every bubble rests in its cell here), in list order.
    struct Near {
        std::array<SimBubble*, 32> items;
        size_t count = 0;
        SimBubble* const* begin() const { return items.data(); }
        SimBubble* const* end() const { return items.data() + count; }
    };
    Near ContactCandidates(Vector3 pos) const;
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
    float leftWall_ = 0, rightWall_ = 0, topWall_ = 0, botWall_ = 0, topLimit_ = 0, botLimit_ = 0;
    float radius_ = 0, collide_ = 0;
    int combo_ = 0;
    // The bubbles; never grows past its reserve, so pointers into it stay valid.
    std::vector<SimBubble> store_;
    Outcome* record_ = nullptr;  // where the hooks count what the rules decide

    // Cells by row and column (columns -1..11), each the head of a chain in list order.
    static constexpr int kGridColumns = 13, kGridColumnOffset = 1;
    std::vector<SimBubble*> cells_;
    int gridTopRow_ = 0, gridRows_ = 0;
    int frontOrder_ = 0;
    SimBubble** CellHead(int x, int y);
    SimBubble* const* CellHead(int x, int y) const;
    void BuildGrid();

    int IndexOf(const SimBubble* b) const { return int(b - store_.data()); }
    SimBubble* Rebased(const ShotSimulator& from, const SimBubble* b) {
        return b ? &store_[size_t(b - from.store_.data())] : nullptr;
    }
    void MeasureLowest();
    void ScrollToRest();
};
