/*
 * Loads a level into a staggered grid of bubbles, finds bubbles by cell and scrolls the cluster
 * into view. InitBubbleBoard picks the level record and places the board; Update then creates
 * bubbles from it over several frames until didFinishLoading is set. Each new bubble is linked to
 * its neighbours, entered in the cell index and appended to _bubbleList, which the index is
 * checked against before lookups. While the game runs, Update first handles a landing, then
 * measures and scrolls the cluster, and last tests the shots in flight.
 */
#include "board/BubbleBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "board/Bubble.h"
#include "board/IBoardController.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"

void BubbleBoard::Start() {
    needUpdateBoard = true;
    needUpdateMoving = true;
    _gameplayController = IBoardController::Current();
}

void BubbleBoard::InitBubbleBoard() {
    didFinishLoading = false;
    currentLoadState = 0;
    mapData = session.record;
    if (!mapData || !mapData->BubbleData) {
        // Null is what UpdateLoadingMap tests to do nothing, and it makes CheckLeftDisplacement
        // fall back to a left-aligned row 0.
        mapData = nullptr;
        Debug::LogError("Board: level " + std::to_string(session.level) +
                        " is not in the level catalog; the board stays empty and does not finish loading");
        return;
    }
    const float R = playField.BUBBLE_RADIUS;
    Vector3 board = transform().position();
    // Column 1 of a left-aligned row lies one spacing right of the root, so its centre comes out
    // half a spacing inside the left wall, less 0.05.
    board.x = playField.LeftWall - 0.05f - R / 2;
    // A tall level starts with its last row near the bottom limit, a short one with row 0 on the
    // top limit. With R 0.6, BotLimit 0 and TopLimit 5, 21 rows give 12, while 6 rows give 3 and
    // so use 5.
    board.y = std::max(R * float(mapData->MapSizeY - 1) + playField.BotLimit, playField.TopLimit);
    transform().setPosition(board);

    if (Camera* camera = Camera::main()) {
        Vector3 at = camera->transform().position();
        at.y = std::max(0.0f, board.y + playField.TopLimit + 2.0f);
        camera->transform().setPosition(at);
    }
}

// Empty and invalid cells use up the frame's share just as bubbles do. currentLoadState carries
// the place in the entries from one call to the next.
void BubbleBoard::UpdateLoadingMap() {
    if (didFinishLoading || !mapData || !mapData->BubbleData) return;
    const auto& entries = *mapData->BubbleData;
    for (int i = 0; i < bubbleCreatePerFrame; ++i) {
        // Checked first, so a level without bubbles is done at once.
        if (currentLoadState >= int(entries.size())) {
            didFinishLoading = true;
            return;
        }
        const MapData::Entry& e = entries[size_t(currentLoadState)];
        switch (MapData::MeaningOf(e[2])) {
            case MapData::CellMeaning::Bubble:
                // The tens and above are the kind and the last digit is the special code: 42 is
                // kind 4 with two ice layers.
                if (Bubble* bubble = CreateBubbleAt(e[0], e[1], e[2] / 10, e[2] % 10))
                    bubble->counterID = currentLoadState;
                break;
            case MapData::CellMeaning::Empty:
                break;
            case MapData::CellMeaning::Invalid:
                Debug::LogWarning("Level " + std::to_string(session.level) + ", row " +
                                  std::to_string(-e[1]) + ", column " + std::to_string(e[0]) + ": " +
                                  std::to_string(e[2]) +
                                  " is not a cell value of the level format; the cell is left empty");
                break;
        }
        ++currentLoadState;
        // Tested again after the step, so 10 entries at 5 per frame finish in the second call and
        // not in a third.
        if (currentLoadState >= int(entries.size())) {
            didFinishLoading = true;
            return;
        }
    }
}

// Rows are zero or negative, and -3 % 2 is -1 in C++, so the test is against 0 and not 1. With
// isStartWithLeft set, rows 0 and -2 are left-aligned and row -1 is shifted.
bool BubbleBoard::CheckLeftDisplacement(int y) const {
    bool startWithLeft = mapData ? mapData->isStartWithLeft : true;
    return (y % 2 == 0) == startWithLeft;
}

// BUBBLE_RADIUS serves as the distance between centres, and reduceY packs the rows slightly
// closer. With R 0.6 and reduceY -0.02, column 2 of a shifted row -3 lies at x 1.5, y -1.74.
Vector3 BubbleBoard::CellPosition(int x, int y) const {
    const float R = playField.BUBBLE_RADIUS;
    return {float(x) * R + (CheckLeftDisplacement(y) ? 0.0f : R / 2), float(y) * (R + reduceY), -0.5f};
}

std::array<std::pair<int, int>, 6> BubbleBoard::NeighbourCells(int x, int y) const {
    // The rows above and below are aligned the other way, so the same column there lies half a
    // spacing to the right. For (3, 0) at 3R, the cells below are (2, -1) at 2.5R and (3, -1) at
    // 3.5R.
    if (CheckLeftDisplacement(y))
        return {{{x - 1, y}, {x - 1, y + 1}, {x, y + 1}, {x + 1, y}, {x - 1, y - 1}, {x, y - 1}}};
    return {{{x - 1, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}, {x, y - 1}, {x + 1, y - 1}}};
}

Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int color, int specialCode) {
    // Pools live as long as the program: the one board bubbles come from is looked up once.
    static ObjectPool& pool = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME);
    GameObject* object = pool.Spawn(BubblePrefab, transform().position(), {}, &transform());
    Bubble* bubble = object ? object->GetComponent<Bubble>() : nullptr;
    if (!bubble) {
        Debug::LogError("Board: the bubble template '" + BubblePrefab.name + "' gave no bubble");
        return nullptr;
    }
    Transform& t = object->transform();
    if (t.parent() != &transform()) t.SetParent(&transform(), false);
    t.setLocalEulerAngles(Vector3{});  // the bubble template is not rotated
    t.setLocalScale({playField.BUBBLE_SCALE, playField.BUBBLE_SCALE, 1});
    t.setLocalPosition(CellPosition(x, y));
    bubble->SetBubbleColor(color, specialCode, false);
    // The cell must be set before the next two calls, which both read it from the bubble.
    bubble->_positionX = x;
    bubble->_positionY = y;
    SetBubbleLinks(bubble);
    // Indexed before it joins the list: IndexAdd first checks the index against the list size.
    // With the bubble already in the list, that check would rebuild the index with it included,
    // and it would then be added a second time.
    IndexAdd(bubble, false);
    _bubbleList.push_back(bubble);
    fullDropCheck = true;  // a bubble that joins without landing may hang from nothing
    return bubble;
}

// Links both ways. The bubble's own list is appended to without a check for duplicates, so it must
// not hold these neighbours yet; the neighbour's list is checked.
void BubbleBoard::SetBubbleLinks(Bubble* bubble) {
    for (auto [x, y] : NeighbourCells(bubble->_positionX, bubble->_positionY)) {
        Bubble* n = GetBubbleAtGrid(x, y, false);
        if (!n) continue;
        bubble->linkedBubbles.push_back(n);
        auto& theirs = n->linkedBubbles;
        if (std::find(theirs.begin(), theirs.end(), bubble) == theirs.end()) theirs.push_back(bubble);
    }
}

Bubble* BubbleBoard::GetBubbleAtGrid(int x, int y, bool transparentSkip) const {
    EnsureIndex();
    const Cell* cell = FindCell(x, y);
    if (!cell) return nullptr;
    for (const Ref<Bubble>& entry : *cell) {
        Bubble* b = entry.get();
        // A bubble is filed under the cell it had when it was indexed, so its present cell is
        // compared too.
        if (!b || b->_positionX != x || b->_positionY != y) continue;
        if (transparentSkip && BubbleKinds::IsPassThrough(b->ID)) continue;
        return b;
    }
    return nullptr;
}

namespace {
// Counts from 1, which leaves 0 free to mean "not indexed" on a bubble and "not built yet" on a
// board.
uint64_t NewIndexEpoch() {
    static uint64_t epoch = 0;
    return ++epoch;
}
}  // namespace

// Null means the cell lies outside the grid; a cell inside it without bubbles gives an empty list.
// Cells are stored row by row.
BubbleBoard::Cell* BubbleBoard::FindCell(int x, int y) const {
    int cx = x - cellX0_, cy = y - cellY0_;
    if (cx < 0 || cy < 0 || cx >= cellColumns_ || cy >= cellRows_) return nullptr;
    return &cells_[size_t(cy) * size_t(cellColumns_) + size_t(cx)];
}

// Growing replaces cells_, so pointers and references from earlier FindCell or MakeCell calls are
// no longer valid afterwards. A first cell (1, 0) makes columns -3 to 5 and rows -4 to 4, 81
// cells, with itself at index 4 * 9 + 4 = 40.
BubbleBoard::Cell& BubbleBoard::MakeCell(int x, int y) const {
    if (Cell* cell = FindCell(x, y)) return *cell;
    // Grow to take the cell, with room around it, keeping what is there.
    constexpr int kMargin = 4;
    // An empty grid's origin of 0 is no real bound, so it is left out of the comparison. The upper
    // ends x1 and y1 are exclusive, hence the + 1.
    int x0 = cellColumns_ ? std::min(cellX0_, x - kMargin) : x - kMargin;
    int y0 = cellRows_ ? std::min(cellY0_, y - kMargin) : y - kMargin;
    int x1 = cellColumns_ ? std::max(cellX0_ + cellColumns_, x + kMargin + 1) : x + kMargin + 1;
    int y1 = cellRows_ ? std::max(cellY0_ + cellRows_, y + kMargin + 1) : y + kMargin + 1;
    std::vector<Cell> grown(size_t(x1 - x0) * size_t(y1 - y0));
    for (int row = 0; row < cellRows_; ++row)
        for (int column = 0; column < cellColumns_; ++column)
            grown[size_t(row + cellY0_ - y0) * size_t(x1 - x0) + size_t(column + cellX0_ - x0)] =
                std::move(cells_[size_t(row) * size_t(cellColumns_) + size_t(column)]);
    cells_ = std::move(grown);
    cellX0_ = x0, cellY0_ = y0, cellColumns_ = x1 - x0, cellRows_ = y1 - y0;
    return *FindCell(x, y);
}

// The index counts as current while indexed bubbles plus entries awaiting compaction equal the
// list size. With 38 and 2 for 40 entries nothing happens; an entry pushed from outside makes 41
// and forces a rebuild.
void BubbleBoard::EnsureIndex() const {
    // The list changed behind the board's back (a test or a tool edited it): index it again.
    if (indexEpoch_ && indexed_ + awaitingCompaction_ == _bubbleList.size()) return;
    for (Cell& cell : cells_) cell.clear();
    // A new stamp makes the old ones worthless at once, so bubbles that have left the list need no
    // visit to stop counting as on the board.
    indexEpoch_ = NewIndexEpoch();
    indexed_ = 0;
    for (const Ref<Bubble>& entry : _bubbleList) {
        Bubble* b = entry.get();
        if (!b || b->offList) continue;
        MakeCell(b->_positionX, b->_positionY).push_back(b);
        b->indexedIn = indexEpoch_;
        ++indexed_;
    }
    awaitingCompaction_ = _bubbleList.size() - indexed_;  // entries the next compaction drops
}

void BubbleBoard::IndexAdd(Bubble* b, bool front) {
    EnsureIndex();
    // ResetBubbleProperties does not clear this mark. Left set, it would make OnBoard deny the
    // bubble and the next rebuild pass over it.
    b->offList = false;
    b->indexedIn = indexEpoch_;
    Cell& cell = MakeCell(b->_positionX, b->_positionY);
    if (front)
        cell.insert(cell.begin(), b);
    else
        cell.push_back(b);
    ++indexed_;
}

// Looks in the bubble's present cell, so it has to run before _positionX or _positionY change. The
// list is not touched; the caller has to keep the counts that EnsureIndex compares in balance.
void BubbleBoard::IndexRemove(const Bubble* b) {
    Cell* cell = FindCell(b->_positionX, b->_positionY);
    if (!cell) return;
    auto found = std::find(cell->begin(), cell->end(), b);
    if (found == cell->end()) return;
    cell->erase(found);
    const_cast<Bubble*>(b)->indexedIn = 0;
    --indexed_;
}

bool BubbleBoard::OnBoard(const Bubble* b) const {
    EnsureIndex();
    return b && !b->offList && b->indexedIn == indexEpoch_;
}

void BubbleBoard::UpdateBoardedBubbles() { MeasureCluster(transform().position().y); }

// lowestBubbleY is a row number, zero or negative, while the two Pos values are world heights. If
// no bubble lies below lowestFrom, the row stays 0.
void BubbleBoard::MeasureCluster(float lowestFrom) {
    lowestBubblePos = lowestFrom;
    highestBubblePos = playField.BotWall;
    lowestBubbleY = 0;
    for (const Ref<Bubble>& entry : _bubbleList) {
        Bubble* b = entry.get();
        if (!b) continue;
        float y = b->transform().position().y;
        if (y < lowestBubblePos) {
            lowestBubblePos = y;
            lowestBubbleY = float(b->_positionY);
        }
        if (y > highestBubblePos) highestBubblePos = y;
    }
}

void BubbleBoard::UpdateMoving() {
    const float R = playField.BUBBLE_RADIUS;
    const float top = playField.TopLimit, bottom = playField.BotLimit;
    // A cluster deeper than the band between the limits puts its lowest row on the bottom limit
    // (whole spacings here, without the row correction).
    float target = top;
    // With limits 4 and 0 and R 0.6, a lowest row of -10 needs 6, more than the band, so the root
    // goes to 6. A lowest row of -5 needs 3 and the root rests at 4.
    if (top - bottom <= -lowestBubbleY * R) target = bottom - lowestBubbleY * R;
    Vector3 at = transform().position();
    // Within one step the board goes straight to the target; stepping on would carry it past and
    // back again. The step is per call, not scaled by time.
    if (std::fabs(at.y - target) <= movingspeed) {
        at.y = target;
        needUpdateMoving = false;
    } else {
        at.y += at.y < target ? movingspeed : -movingspeed;
    }
    transform().setPosition(at);
}

// Jumps there in one go, whatever the cluster's depth, using the row from the last measurement.
void BubbleBoard::ResetBoardPosition() {
    Vector3 at = transform().position();
    at.y = playField.BotLimit - lowestBubbleY * playField.BUBBLE_RADIUS;
    transform().setPosition(at);
}

void BubbleBoard::ProcessLanding() {
    if (!needUpdateBoard) return;
    // Cleared before the processing step, so a request raised during that step is kept for the
    // next call.
    needUpdateBoard = false;
    needUpdateMoving = true;
    UpdateProcessList();
    UpdateWinLose();
}

void BubbleBoard::Update() {
    IBoardController* controller = _gameplayController.get();
    // Paused play waits here too: a game paused during its opening would otherwise be judged
    // before its first bullet exists, and lost.
    if (controller && controller->gameStarted && !controller->gameEnded && !controller->gamePaused) {
        ProcessLanding();
        bool shotInFlight = !controller->_flyingBubbles.empty();
        if (shotInFlight || needUpdateMoving) {
            // Measured before scrolling, because UpdateMoving takes its target from lowestBubbleY.
            UpdateBoardedBubbles();
            if (needUpdateMoving) {
                UpdateMoving();
                controller->needUpdateArrowPosition = true;
            }
        }
        if (shotInFlight) UpdateFlyingBubble();
    }
    // Outside the condition above, so loading goes on before the game has started and while it is
    // paused.
    if (!didFinishLoading) UpdateLoadingMap();
}
