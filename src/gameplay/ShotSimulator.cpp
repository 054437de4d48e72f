/*
 * Plays a shot on a private copy of the board and tells where it lands and what that sets off.
 * FromBoard takes the copy, Trace lists the shot's places without looking at the bubbles, Fly
 * finds the first of them that touches the cluster, and Resolve runs the landing through the
 * shared Rules. The rules call back into the simulator, whose hooks count their decisions in the
 * Outcome that record_ points to. Bubbles live in store_, and the lists, links and cell chains
 * hold bare pointers into it, so store_ must not reallocate while they are in use. Fly and Resolve
 * change only further copies.
 */
#include "gameplay/ShotSimulator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "data/GameManager.h"
#include "platform/GameObject.h"

namespace {
// A shot crosses the field in well under 200 frames; a bouncing one in a few hundred.
constexpr int kMaxFlightFrames = 1500;
// Higher than the root of any board: a shot there has landed on every board.
constexpr float kAboveAnyBoard = 50.0f;
// Room for the shot that a resolve adds to a copy.
constexpr size_t kSpareBubbles = 2;
}  // namespace

// The bubble a link of the copy names.
inline ShotSimulator::SimBubble* LinkedBubble(ShotSimulator::SimBubble* link) { return link; }

ShotSimulator& ShotSimulator::operator=(const ShotSimulator& other) {
    if (this == &other) return *this;
    board_ = other.board_;
    origin_ = other.origin_;
    leftWall_ = other.leftWall_, rightWall_ = other.rightWall_;
    topWall_ = other.topWall_, botWall_ = other.botWall_;
    topLimit_ = other.topLimit_, botLimit_ = other.botLimit_;
    radius_ = other.radius_, collide_ = other.collide_;
    combo_ = other.combo_;
    // The hooks of a copy count nothing until Resolve gives it an Outcome, so what happens on the
    // scratch board of Fly is not counted.
    record_ = nullptr;
    needUpdateBoard = other.needUpdateBoard;
    needUpdateDrop = other.needUpdateDrop;
    lowestBubblePos = other.lowestBubblePos;
    reduceY = other.reduceY;
    rules = other.rules;
    store_.clear();
    // Reserved before the pointers are rebased: a later emplace_back must find room, or it would
    // move the bubbles and leave each link, list entry and cell head dangling.
    store_.reserve(other.store_.size() + kSpareBubbles);
    store_.insert(store_.end(), other.store_.begin(), other.store_.end());
    // The copied bubbles still point into the other store. Rebased keeps the index and changes the
    // base: a link to the other board's bubble 7 becomes a link to bubble 7 here, and null stays
    // null.
    for (SimBubble& b : store_) {
        for (SimBubble*& link : b.linkedBubbles) link = Rebased(other, link);
        b.rootDelay = Rebased(other, b.rootDelay);
        b.touchedBubble = Rebased(other, b.touchedBubble);
        b.nextInCell = Rebased(other, b.nextInCell);
    }
    gridTopRow_ = other.gridTopRow_;
    gridRows_ = other.gridRows_;
    frontOrder_ = other.frontOrder_;
    cells_.resize(other.cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) cells_[i] = Rebased(other, other.cells_[i]);
    // The lists keep their order, which differs from the store order once a shot has been put at
    // the front.
    auto rebaseList = [&](std::vector<SimBubble*>& mine, const std::vector<SimBubble*>& theirs) {
        mine.resize(theirs.size());
        for (size_t i = 0; i < theirs.size(); ++i) mine[i] = Rebased(other, theirs[i]);
    };
    rebaseList(_bubbleList, other._bubbleList);
    rebaseList(_nextProcessList, other._nextProcessList);
    rebaseList(_connectedList, other._connectedList);
    rebaseList(dropCandidates, other.dropCandidates);
    fullDropCheck = other.fullDropCheck;
    _lastFlyingBubble = Rebased(other, other._lastFlyingBubble);
    return *this;
}

// Works in two passes: all bubbles are stored first and linked afterwards, since a link can name a
// bubble that comes later in the list.
ShotSimulator ShotSimulator::FromBoard(const BubbleBoard& board) {
    ShotSimulator sim;
    sim.board_ = &board;
    sim.origin_ = board.transform().position();
    const PlayField& field = board.playField;
    sim.leftWall_ = field.LeftWall;
    sim.rightWall_ = field.RightWall;
    sim.topWall_ = field.TopWall;
    sim.botWall_ = field.BotWall;
    sim.topLimit_ = field.TopLimit;
    sim.botLimit_ = field.BotLimit;
    sim.radius_ = field.BUBBLE_RADIUS;
    sim.collide_ = field.BUBBLE_COLLIDE_RADIUS;
    sim.reduceY = board.reduceY;
    sim.rules = board.rules;
    sim.combo_ = GameManager::currentInstance ? GameManager::currentInstance->ComboCount : 0;
    std::unordered_map<const Bubble*, size_t> index;
    std::vector<const Bubble*> order;
    for (const Ref<Bubble>& entry : board._bubbleList) {
        const Bubble* b = entry.get();
        // Empty entries are skipped and a bubble listed twice is taken once, so the numbers in
        // `index` run without gaps and match the positions in store_.
        if (!b || index.count(b)) continue;
        index[b] = order.size();
        order.push_back(b);
    }
    sim.store_.reserve(order.size() + kSpareBubbles);
    for (const Bubble* b : order) {
        SimBubble s;
        s.ID = b->ID;
        s.special = b->special;
        s.FrostedState = b->FrostedState;
        s.isThundered = b->isThundered;
        s._positionX = b->_positionX;
        s._positionY = b->_positionY;
        s.KillID = b->KillID;
        s.markedToKill = b->markedToKill;
        // Where the bubble rests in its cell: the landing ripple moves bubbles a little for about a
        // second, and the next shot reaches the cluster when they are nearly back.
        Vector3 cell = board.CellPosition(s._positionX, s._positionY);
        s.at = {sim.origin_.x + cell.x, sim.origin_.y + cell.y, sim.origin_.z + cell.z};
        sim.store_.push_back(std::move(s));
    }
    for (size_t i = 0; i < order.size(); ++i) {
        SimBubble& s = sim.store_[i];
        // A link to a bubble that is not in the board's list finds no index and is dropped.
        for (const Ref<Bubble>& link : order[i]->linkedBubbles)
            if (auto found = index.find(link.get()); found != index.end())
                s.linkedBubbles.push_back(&sim.store_[found->second]);
        sim._bubbleList.push_back(&s);
    }
    for (const Ref<Bubble>& entry : board.dropCandidates)
        if (auto found = index.find(entry.get()); found != index.end())
            sim.dropCandidates.push_back(&sim.store_[found->second]);
    sim.fullDropCheck = board.fullDropCheck;
    // Starts at 0 in list order; InsertFront hands out -1, -2 and so on, so a bubble put in front
    // sorts before these without renumbering.
    for (size_t i = 0; i < sim.store_.size(); ++i) sim.store_[i].order = int(i);
    sim.BuildGrid();
    sim.MeasureLowest();
    return sim;
}

// Starts from the board's top, so an empty board gives origin_.y. Fly uses the result to skip
// frames that are too low for a contact, so it must be measured again when bubbles leave or the
// board scrolls.
void ShotSimulator::MeasureLowest() {
    // As the board measures its cluster every frame a shot is in flight.
    lowestBubblePos = origin_.y;
    for (const SimBubble* b : _bubbleList) lowestBubblePos = std::min(lowestBubblePos, b->at.y);
}

// Compares the ID alone, so a frozen bubble of that colour counts as well.
bool ShotSimulator::HasColour(int id) const {
    return std::any_of(_bubbleList.begin(), _bubbleList.end(),
                       [id](const SimBubble* b) { return b->ID == id; });
}

// Goes by the list: a bubble marked by TakeOut still counts here until CompactList has run.
bool ShotSimulator::Empty() const { return _bubbleList.empty(); }
size_t ShotSimulator::BubblesLeft() const { return _bubbleList.size(); }

// ---- grid ----

bool ShotSimulator::CheckLeftDisplacement(int y) const { return board_->CheckLeftDisplacement(y); }
// The grid arithmetic asks the board given to FromBoard, which copies share by pointer. That board
// must outlive them, and a default-made simulator has none to ask.
Vector3 ShotSimulator::CellPosition(int x, int y) const { return board_->CellPosition(x, y); }
std::array<std::pair<int, int>, 6> ShotSimulator::NeighbourCells(int x, int y) const {
    return board_->NeighbourCells(x, y);
}

// Lays out the cells from the list alone, so bubbles already off the list vanish from the chains.
void ShotSimulator::BuildGrid() {
    int top = rules.topRow, bottom = rules.topRow;
    for (const SimBubble* b : _bubbleList) {
        top = std::max(top, b->_positionY);
        bottom = std::min(bottom, b->_positionY);
    }
    // Room above and below for the shots the copy may take in.
    gridTopRow_ = top + 2;
    // Rows fall downwards from gridTopRow_. With the highest row 0 and the lowest -8, the grid
    // starts at row 2 and has 2 - (-12) + 1 = 15 rows, down to -12.
    gridRows_ = gridTopRow_ - (bottom - 4) + 1;
    cells_.assign(size_t(gridRows_) * kGridColumns, nullptr);
    // Chains in list order: build from the back of the list.
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend(); ++it) {
        SimBubble* b = *it;
        b->nextInCell = nullptr;
        if (SimBubble** head = CellHead(b->_positionX, b->_positionY)) {
            b->nextInCell = *head;
            *head = b;
        }
    }
}

// Gives the address of the chain head, so that a caller can also replace it; null for a cell
// outside the grid. Row gridTopRow_ is stored first.
ShotSimulator::SimBubble** ShotSimulator::CellHead(int x, int y) {
    int column = x + kGridColumnOffset, row = gridTopRow_ - y;
    if (column < 0 || column >= kGridColumns || row < 0 || row >= gridRows_) return nullptr;
    return &cells_[size_t(row) * kGridColumns + size_t(column)];
}

ShotSimulator::SimBubble* const* ShotSimulator::CellHead(int x, int y) const {
    return const_cast<ShotSimulator*>(this)->CellHead(x, y);
}

void ShotSimulator::InsertFront(SimBubble* b) {
    // Goes on the list before the grid is touched: when the cell lies outside, BuildGrid works
    // from the list and has to find the new bubble there.
    _bubbleList.insert(_bubbleList.begin(), b);
    b->order = --frontOrder_;
    SimBubble** head = CellHead(b->_positionX, b->_positionY);
    if (!head) {
        BuildGrid();  // a cell outside the grid: lay it out again
        return;
    }
    b->nextInCell = *head;
    *head = b;
}

ShotSimulator::SimBubble* ShotSimulator::GetBubbleAtGrid(int x, int y, bool transparentSkip) const {
    SimBubble* const* head = CellHead(x, y);
    if (!head) return nullptr;  // the grid covers every bubble
    for (SimBubble* b = *head; b; b = b->nextInCell) {
        // Taking a bubble out leaves it in its chain, so each walk along a chain has to step over
        // the gone ones.
        if (b->gone) continue;
        if (transparentSkip && BubbleKinds::IsPassThrough(b->ID)) continue;
        return b;
    }
    return nullptr;
}

// Collects the bubbles of the nearest cell and the cells around it, three rows by three columns,
// so that a contact test need not walk the whole list.
ShotSimulator::Near ShotSimulator::ContactCandidates(Vector3 pos) const {
    Near near;
    const float R = radius_, rowSpacing = R + reduceY;
    // Rounds to the nearest row. With a row spacing of 0.9, a point 2.5 below the origin gives
    // floor(-2.78 + 0.5) = -3, so rows -4 to -2 are searched.
    const int row = int(std::floor((pos.y - origin_.y) / rowSpacing + 0.5f));
    for (int y = row - 1; y <= row + 1; ++y) {
        // radius_ serves as the full column width here, and rows that are not left-displaced sit
        // half a column further right. The nearest column is therefore worked out anew for each
        // row: at width 1, a local x of 3.7 is nearest to column 4 in one kind of row and 3 in the
        // other.
        const float offset = CheckLeftDisplacement(y) ? 0.f : R / 2;
        const int column = int(std::floor((pos.x - origin_.x - offset) / R + 0.5f));
        for (int x = column - 1; x <= column + 1; ++x)
            if (SimBubble* const* head = CellHead(x, y))
                for (SimBubble* b = *head; b && near.count < near.items.size(); b = b->nextInCell)
                    if (!b->gone) near.items[near.count++] = b;
    }
    // The cells were visited by place, not by list position; sorting restores the list order that
    // the rules are promised.
    std::sort(near.items.begin(), near.items.begin() + long(near.count),
              [](const SimBubble* a, const SimBubble* b) { return a->order < b->order; });
    return near;
}

// Links both ways with the first present bubble of each neighbour cell. Only the neighbour's side
// is checked for duplicates, so a second call would list the neighbours twice on the bubble's own
// side.
void ShotSimulator::SetBubbleLinks(SimBubble* bubble) {
    for (auto [x, y] : NeighbourCells(bubble->_positionX, bubble->_positionY)) {
        SimBubble* n = GetBubbleAtGrid(x, y, false);
        if (!n) continue;
        bubble->linkedBubbles.push_back(n);
        auto& theirs = n->linkedBubbles;
        if (std::find(theirs.begin(), theirs.end(), bubble) == theirs.end()) theirs.push_back(bubble);
    }
}

// Leaves the cell chains alone. InsertFront files a bubble by _positionX and _positionY, so these
// must be set before it is called.
void ShotSimulator::PlaceInCell(SimBubble* b, int x, int y) {
    Vector3 cell = CellPosition(x, y);
    b->at = {origin_.x + cell.x, origin_.y + cell.y, origin_.z + cell.z};
    b->_positionX = x;
    b->_positionY = y;
}

void ShotSimulator::RemoveFromList(SimBubble* b) {
    std::erase(_bubbleList, b);
    b->gone = true;
}

// Only marks the bubble, which keeps the list steady for a caller walking it; CompactList erases
// the marked ones later. The second call for the same bubble returns false, so it can be handled
// just once.
bool ShotSimulator::TakeOut(SimBubble* b) {
    if (b->gone) return false;
    b->gone = true;
    return true;
}

void ShotSimulator::CompactList() {
    std::erase_if(_bubbleList, [](const SimBubble* b) { return b->gone; });
}

// Removes what the walk with this stamp did not reach and returns it in list order. Bubbles that
// were already gone are erased too but not returned, so they are not reported twice.
std::vector<ShotSimulator::SimBubble*> ShotSimulator::TakeOutUnmarked(unsigned stamp) {
    std::vector<SimBubble*> loose;
    std::erase_if(_bubbleList, [&loose, stamp](SimBubble* b) {
        if (b->gone) return true;
        if (b->walkMark == stamp) return false;
        b->gone = true;
        loose.push_back(b);
        return true;
    });
    return loose;
}

// Marks first and then sweeps the list, so the result comes in list order whatever the order of
// `loose`, and a bubble named twice comes back once. The sweep takes every gone entry, including
// ones marked earlier and not yet compacted.
std::vector<ShotSimulator::SimBubble*> ShotSimulator::TakeOutLoose(const std::vector<SimBubble*>& loose) {
    if (loose.empty()) return {};
    for (SimBubble* b : loose) b->gone = true;
    std::vector<SimBubble*> ordered;
    std::erase_if(_bubbleList, [&ordered](SimBubble* b) {
        if (!b->gone) return false;
        ordered.push_back(b);
        return true;
    });
    return ordered;
}

void ShotSimulator::DisconnectBubble(SimBubble* b, bool isKilled) {
    // A thaw as the bubble's own: one layer less; a colour pop recolours it (never a thunder bubble).
    DisconnectLinks(b, isKilled, [](SimBubble* n, int poppedKind) {
        --n->FrostedState;
        if (BubbleKinds::IsColour(poppedKind) && !n->isThundered) {
            n->ID = poppedKind;
            n->special = 0;
        }
    });
}

void ShotSimulator::Repaint(SimBubble* b, int id, int specialCode) {
    // As Bubble::SetBubbleColor: the special code sets ice and thunder, never clears them.
    b->ID = id;
    // Codes 1 and 2 are the number of ice layers, 3 is thunder, and 4 is thunder under one layer.
    // Code 0 leaves both as they were, while code 1 on a bubble with two layers brings it down to
    // one.
    b->special = specialCode;
    if (specialCode == 1 || specialCode == 2) b->FrostedState = specialCode;
    if (specialCode == 3 || specialCode == 4) b->isThundered = true;
    if (specialCode == 4) b->FrostedState = 1;
}

// ---- what the rules decide, counted ----

void ShotSimulator::OnSwallowedByMonster(SimBubble*, SimBubble*) {
    if (record_) record_->swallowed = true;
}
void ShotSimulator::OnSwallowedByBlackHole(SimBubble*, SimBubble*) {
    if (record_) record_->swallowed = true;
}
void ShotSimulator::ReduceShootTrigger() {
    if (record_) ++record_->lostShots;
}
void ShotSimulator::IncreaseResource() {
    if (record_) record_->won = true;  // a freed dragon wins the level
}
void ShotSimulator::AddBubbleToKillList(SimBubble*) {
    if (record_) ++record_->popped;
}
void ShotSimulator::AddBubbleToDropList(SimBubble*) {
    if (record_) ++record_->dropped;
}
void ShotSimulator::AnnounceVictory() {
    if (record_) record_->won = true;
}

// ---- the shot ----

ShotSimulator::Flight ShotSimulator::Trace(Vector3 from, Vector2 velocity) const {
    // Entry 0 is the starting point before any step, so the index of an entry is the number of
    // steps taken.
    Flight flight;
    const float half = radius_ / 2;
    Vector3 at = from;
    Vector2 v = velocity;
    int bounces = 0;
    for (int frame = 0; frame < kMaxFlightFrames; ++frame) {
        if (frame > 0) {
            // The controller's step and wall test.
            at.x += v.x;
            at.y += v.y;
            // The centre turns back half a bubble before the wall and is put exactly on that
            // limit. With the wall at -2 and a half width of 0.25, a step to -1.8 is set to -1.75
            // and v.x changes sign; the overshoot is not carried over.
            if (at.x < leftWall_ + half) {
                v.x = -v.x;
                at.x = leftWall_ + half;
                ++bounces;
            } else if (at.x > rightWall_ - half) {
                v.x = -v.x;
                at.x = rightWall_ - half;
                ++bounces;
            } else if (at.y <= topWall_ - half && at.y < botWall_ + half) {
                flight.leaves = true;  // below the bottom: the shot leaves the field
                return flight;
            }
        }
        // Recorded after the wall test, so the stored velocity is already the reflected one on the
        // frame of a bounce.
        flight.at.push_back(at);
        flight.velocity.push_back(v);
        flight.bounces.push_back(bounces);
        if (at.y > kAboveAnyBoard) break;
    }
    return flight;
}

ShotSimulator::Landing ShotSimulator::Fly(const Flight& flight) const {
    Landing landing;
    // A Landing starts as LeftField, so without a board or a flight the answer is a shot that hit
    // nothing.
    if (!board_ || flight.at.empty()) return landing;
    // Flown-through bubbles leave the board during the flight: from the first one on, the flight
    // goes on over a copy.
    const ShotSimulator* board = this;
    ShotSimulator scratch;
    // A shot that only rises reaches the cluster at the first frame in its reach: found by halving
    // instead of frame by frame.
    size_t first = 0;
    // A bounce flips only v.x, so a shot that starts upwards rises on every frame and its heights
    // are sorted, as the search needs. With a reach of -3.5 and heights -5, -4.6, -4.2, -3.8, -3.4
    // it starts at frame 4. Removing bubbles can only raise the reach, so no contact is skipped.
    if (flight.velocity.front().y > 0) {
        const float reach = lowestBubblePos - radius_;
        first = size_t(std::lower_bound(flight.at.begin(), flight.at.end(), reach,
                                        [](const Vector3& at, float y) { return at.y < y; }) -
                       flight.at.begin());
    }
    for (size_t frame = first; frame < flight.at.size(); ++frame) {
        const Vector3 at = flight.at[frame];
        landing.frames = int(frame);
        landing.bounces = flight.bounces[frame];
        // The board's contact test, as Rules::ShotLands makes it.
        if (at.y < board->lowestBubblePos - radius_) continue;
        bool contact = (rules.landAboveTopRow && at.y > board->TopY()) || Rules::PastEveryContact(*board, at);
        if (!contact) {
            Rules::Contact found = Rules::FindContact(*board, at, true);
            if (!found.passed.empty()) {
                std::vector<int> indices;
                // Taken as indices before the copy is made, because the found pointers belong to
                // the current board. A copy keeps the store order, so the same index names the
                // same bubble in scratch, in this board and later in Resolve.
                for (SimBubble* b : found.passed) indices.push_back(board->IndexOf(b));
                if (board == this) {
                    scratch = *this;
                    board = &scratch;
                }
                std::vector<SimBubble*> passed;
                for (int i : indices) {
                    landing.passed.push_back(i);
                    passed.push_back(&scratch.store_[size_t(i)]);
                }
                Rules::PassThrough(scratch, passed);
                // The bubble flown through may have been the lowest one, and the reach test of the
                // next frames depends on it.
                scratch.MeasureLowest();
            }
            contact = found.solid != nullptr;
        }
        if (!contact) continue;

        // Asks the board as it is now, so cells freed by flown-through bubbles count as free.
        const Rules::Snap snap = Rules::SnapCell(*board, at, flight.velocity[frame]);
        landing.kind = snap.stuck ? Landing::Kind::Stuck : Landing::Kind::Attached;
        landing.column = snap.column;
        landing.row = snap.row;
        landing.contact = at;
        return landing;
    }
    landing.frames = int(flight.at.size());
    landing.bounces = flight.bounces.back();
    return landing;
}

// The landing must come from Fly on this same board state, since `passed` holds indices into
// store_.
ShotSimulator::Outcome ShotSimulator::Resolve(const Landing& landing, int kind, ShotSimulator* after) const {
    Outcome out;
    // A copy kept between calls: copying into it reuses its buffers.
    static thread_local ShotSimulator scratch;
    ShotSimulator& w = scratch;
    // Also clears the marks and counters left by the previous call on this thread.
    w = *this;
    w.record_ = &out;
    std::vector<SimBubble*> passed;
    for (int i : landing.passed) passed.push_back(&w.store_[size_t(i)]);
    Rules::PassThrough(w, passed);
    // Both exits go through here. record_ is cleared because `out` is a local that ends with the
    // call, and the board is scrolled before it is moved out. Moving hands over the vector's
    // buffer, so the pointers into it stay valid in `after`.
    auto finish = [&] {
        if (w.Empty()) out.won = true;
        w.record_ = nullptr;
        if (after) {
            w.ScrollToRest();
            *after = std::move(w);
        }
        return out;
    };
    // A shot that left the field or got stuck has no cell; only the bubbles it flew through have
    // an effect.
    if (landing.kind != Landing::Kind::Attached) return finish();

    // Neighbours of the same colour, as the shot's links will find them.
    std::vector<SimBubble*> around;
    for (auto [x, y] : w.NeighbourCells(landing.column, landing.row))
        if (SimBubble* n = w.GetBubbleAtGrid(x, y, false);
            n && std::find(around.begin(), around.end(), n) == around.end())
            around.push_back(n);
    // Counted before Attach, which may pop these very bubbles. Frozen ones are left out.
    for (SimBubble* n : around) out.sameColourNeighbours += n->ID == kind && n->FrostedState == 0;

    // Uses the spare room reserved by the copy, so the pointers gathered so far stay valid.
    w.store_.emplace_back();
    SimBubble* shot = &w.store_.back();
    shot->ID = kind;
    shot->at = landing.contact;
    Rules::Attach(w, shot, landing.column, landing.row);
    // The processing steps of the following frames, until the board is still.
    for (int step = 0; step < 8 && w.needUpdateBoard; ++step) {
        // Cleared before the step, not after it, so that a step can raise the flag again to ask
        // for another one. The loop stops after eight steps in any case.
        w.needUpdateBoard = false;
        Rules::UpdateProcessList(w);
    }

    // How far the landing cell is from the nearest dragon still on the board, in grid steps.
    int lowestRow = 0;
    for (const SimBubble* b : w._bubbleList) lowestRow = std::min(lowestRow, b->_positionY);
    // With the lowest row at -9 this gives 11 rows, 0 to -10, one empty row below the cluster. Row
    // -3, column 4 is slot 34; column 0 is never filled.
    const int rows = 2 - lowestRow;  // rows 0 .. lowestRow - 1
    auto slot = [](int x, int y) { return size_t(-y) * 10 + size_t(x); };
    std::vector<const SimBubble*> grid(size_t(rows) * 10, nullptr);
    for (const SimBubble* b : w._bubbleList)  // the first of a cell in list order, as a lookup finds it
        if (b->_positionX >= 1 && b->_positionX <= 9 && b->_positionY <= 0 &&
            !grid[slot(b->_positionX, b->_positionY)])
            grid[slot(b->_positionX, b->_positionY)] = b;
    std::vector<int> distance(size_t(rows) * 10, -1);
    std::vector<std::pair<int, int>> frontier;
    // The landing may have dropped everything around it and left its cell below the last row. With
    // the lowest row now -3 the rows end at -4, so a landing in row -7 starts no search and the
    // distance stays -1.
    if (landing.column >= 1 && landing.column <= 9 && landing.row <= 0 && landing.row > -rows) {
        frontier.push_back({landing.column, landing.row});
        distance[slot(landing.column, landing.row)] = 0;
    }
    // Breadth first over all cells, empty ones included, so this is distance on the grid and not
    // along touching bubbles. Cells leave the queue in order of distance, which makes the first
    // dragon met the nearest.
    for (size_t k = 0; k < frontier.size() && out.dragonDistance < 0; ++k) {
        // Copied out of the queue, not referenced: the push_back below may move the queue's
        // storage while x and y are still in use.
        auto [x, y] = frontier[k];
        int d = distance[slot(x, y)];
        if (const SimBubble* at = grid[slot(x, y)]; at && BubbleKinds::IsDragon(at->ID)) {
            out.dragonDistance = d;
            break;
        }
        for (auto [nx, ny] : w.NeighbourCells(x, y)) {
            // Stays within columns 1 to 9 and the rows laid out above; a distance of 0 or more
            // marks a cell that is already queued.
            if (nx < 1 || nx > 9 || ny > 0 || ny <= -rows || distance[slot(nx, ny)] >= 0) continue;
            distance[slot(nx, ny)] = d + 1;
            frontier.push_back({nx, ny});
        }
    }
    return finish();
}

void ShotSimulator::ScrollToRest() {
    // The board scrolls until its lowest row sits on the bottom limit, or its top on the top limit.
    int lowestRow = 0;
    float lowestY = origin_.y;
    for (const SimBubble* b : _bubbleList)
        if (b->at.y < lowestY) {
            lowestY = b->at.y;
            lowestRow = b->_positionY;
        }
    const float top = topLimit_, bottom = botLimit_;
    float target = top;
    // Each row counts as radius_. With limits 4 and -1 and a radius of 0.5, a lowest row of -12
    // needs 6, more than the 5 available, so the origin goes to -1 + 6 = 5. A lowest row of -6
    // needs only 3, and the origin rests at 4.
    if (top - bottom <= -float(lowestRow) * radius_) target = bottom - float(lowestRow) * radius_;
    float dy = target - origin_.y;
    origin_.y = target;
    // All bubbles move by the same amount as the origin, so they keep their cells and the grid
    // needs no rebuilding; only the lowest height has to be measured again.
    for (SimBubble& b : store_) b.at.y += dy;
    MeasureLowest();
}
