#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "board/BoardRules.h"
#include "board/IBubbleBoard.h"
#include "platform/Prefab.h"

class Bubble;
class IBoardController;
class MapData;

// The puzzle board: the hexagonal grid of one level, loaded a few bubbles per frame, kept in
// view by scrolling. Rows alternate between left-aligned and shifted right by half a spacing;
// columns run 1..9 from the left, rows 0 (top), -1, -2, ... downwards.
class BubbleBoard : public IBubbleBoard {
  public:
    using BubbleType = Bubble;
    using Rules = BoardRules<BubbleBoard>;

    bool needUpdateBoard = true;
    bool needUpdateMoving = true;
    bool needUpdateDrop = false;
    Prefab BubblePrefab;
    Ref<IBoardController> _gameplayController;
    MapData* mapData = nullptr;  // the catalog's record, not a copy
    int _currentRowCount = 0;
    int _bubbleEachRow = 10;
    bool didFinishLoading = false;
    int bubbleCreatePerFrame = 5;
    int currentLoadState = 0;
    std::vector<Ref<Bubble>> _bubbleList;
    float lowestBubblePos = 0;
    float lowestBubbleY = 0;
    float highestBubblePos = 0;
    std::vector<Ref<Bubble>> _nextProcessList;
    std::vector<Ref<Bubble>> _connectedList;
    Ref<Bubble> _lastFlyingBubble;
    float reduceY = -0.02f;
    float movingspeed = 0.03f;
    // How this board plays the shared rules (board/BoardRules.h).
    BoardRuleSettings rules;
    // Bubbles next to those that left the board since the last drop check, and whether the next
    // check must walk the whole board (bubbles were added other than by a landing).
    std::vector<Ref<Bubble>> dropCandidates;
    bool fullDropCheck = true;

    // IBubbleBoard
    bool isDoneLoading() override { return didFinishLoading; }
    MapData* getMapData() override { return mapData; }
    std::vector<Ref<Bubble>>* getBubbleList() override { return &_bubbleList; }
    void InitBubbleBoard() override;
    void AddFlyingBubble(Bubble* root) override;
    void ResetBoardPosition() override;
    int GetRandomColor() override;
    void DropEveryThing() override;
    bool MeetAnyBubble(Vector3 pos, bool transparentCheck, Bubble* root) override;

    // Grid
    Bubble* CreateBubbleAt(int x, int y, int color, int specialCode);
    void SetBubbleLinks(Bubble* bubble);
    bool CheckLeftDisplacement(int y) const;
    Bubble* GetBubbleAtGrid(int x, int y, bool transparentSkip) const;
    // Local position of a cell relative to the board's root object.
    Vector3 CellPosition(int x, int y) const;
    // The six neighbour cells of (x, y): left, upper left, upper right, right, lower left,
    // lower right.
    std::array<std::pair<int, int>, 6> NeighbourCells(int x, int y) const;

    // Per-frame steps, public so that tests and tools can drive a board without a controller.
    void UpdateLoadingMap();
    void UpdateBoardedBubbles();
    void UpdateMoving();
    // Colour bubbles that bullets may copy, the level's own bubbles first.
    std::vector<Bubble*> getNormalList() const;

    // Matching, popping and dropping: one processing step after a shot has landed (or an
    // effect changed the board), then the win/lose check.
    void UpdateProcessList();
    void UpdateWinLose();
    // Once a shot has landed (needUpdateBoard): the processing step, then the win/lose check, and
    // the board is laid out again on the next move.
    void ProcessLanding();
    // Depth-first walk over links from bubble, appending what it admits to container: condition
    // 1 admits any neighbour, 0 only unfrozen ones of bubble's kind. times -1 is unlimited, 1 the
    // direct neighbours, 2 two links deep. Each bubble added gets its pop delay counted from the
    // walk's start. counter is passed along unused.
    void GetConnectedBubble(Bubble* bubble, std::vector<Ref<Bubble>>& container, int times, int condition,
                            int counter);

    // Special bubbles: each puts bubbles on the pop queue (or repaints them); nothing pops before
    // the next processing step.
    void ActiveThunderEffect(Bubble* root);
    void ActiveDragon(Bubble* dBubble);
    void ActiveSpreadingEffect(Bubble* bb);

    // A shot meets the cluster: the first shot in flight that touches it (or has passed the top
    // row) is snapped into a free cell, and what its landing sets off is applied.
    void UpdateFlyingBubble();
    void OnAttachmentCheck(Bubble* root);
    // Pops a transparent or coin bubble that a shot flies through.
    void CollideKill(Bubble* b);
    // The cell (column, row) under a position relative to the board, clamped to the grid.
    std::pair<int, int> CellFromLocal(Vector3 local) const;
    // The free cell in row 0 or next to a bubble that is nearest to a position on the board.
    std::pair<int, int> NearestFreeCell(Vector3 local) const;

    // What the rules ask of a board (board/BoardRules.h): where bubbles are, the board list, and
    // the presentation of what they decided. A variant derived from this board overrides the
    // virtual ones to present a landing or a swallow its own way, or to win by a target.
    static Bubble* Live(const Ref<Bubble>& entry) { return entry.get(); }
    // Bubbles may stand off their cells (the landing ripple), so contact looks at all of them.
    const std::vector<Ref<Bubble>>& ContactCandidates(Vector3) const { return _bubbleList; }
    Vector3 WorldPosition(const Bubble* b) const;
    void SetWorldPosition(Bubble* b, Vector3 world);
    Vector3 ToLocal(Vector3 world) const;
    float TopY() const;
    float LeftWall() const;
    float RightWall() const;
    float Radius() const;
    float CollideRadius() const;
    void PlaceInCell(Bubble* b, int x, int y);
    void InsertFront(Bubble* b);
    void RemoveFromList(Bubble* b);
    bool OnBoard(const Bubble* b) const;
    bool TakeOut(Bubble* b);
    void CompactList();
    std::vector<Bubble*> TakeOutUnmarked(unsigned stamp);
    std::vector<Bubble*> TakeOutLoose(const std::vector<Bubble*>& loose);
    void DisconnectBubble(Bubble* b, bool isKilled);
    virtual void OnAttached(Bubble* root);
    void OnPassedThrough(Bubble* b);
    virtual void OnLanded(Bubble* root);
    virtual void OnSwallowedByMonster(Bubble* root, Bubble* monster);
    virtual void OnSwallowedByBlackHole(Bubble* root, Bubble* hole);
    virtual void OnQuietNeighbour(Bubble*) {}
    void OnThunder(Bubble* root);
    void OnBomb(Bubble* bomb);
    void OnDragonFreed(Bubble* dragon);
    void Repaint(Bubble* b, int id, int specialCode);
    void ReduceShootTrigger();
    void IncreaseResource();
    void SetComboCount(int count);
    int ComboCount() const;
    void AddBubbleToKillList(Bubble* b);
    void AddBubbleToDropList(Bubble* b);
    void OnDropCheckDone();
    bool HasAnyChance();
    virtual bool ReachedTarget() const { return false; }
    void AnnounceVictory();
    void AnnounceDefeated();

    void Update() override;

  protected:
    void Start() override;
    // The lowest and highest bubbles' world y (the lowest no higher than lowestFrom) and the
    // lowest one's row.
    void MeasureCluster(float lowestFrom);

  private:
    // The board list by cell, each cell in list order, so that a cell lookup costs the same on any
    // board: a dense grid that grows to take any cell. Rebuilt from the list when the list was
    // changed behind the board's back.
    using Cell = std::vector<Ref<Bubble>>;
    mutable std::vector<Cell> cells_;
    mutable int cellX0_ = 0, cellY0_ = 0, cellColumns_ = 0, cellRows_ = 0;
    mutable size_t indexed_ = 0;             // bubbles in cells_
    mutable size_t awaitingCompaction_ = 0;  // list entries not in cells_ (taken out, or gone)
    // Stamped on the bubbles in cells_; a new one for each rebuild, unique across boards.
    mutable uint64_t indexEpoch_ = 0;
    void EnsureIndex() const;
    Cell* FindCell(int x, int y) const;
    Cell& MakeCell(int x, int y) const;
    void IndexAdd(Bubble* b, bool front);
    void IndexRemove(const Bubble* b);
};
