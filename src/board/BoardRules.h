#pragma once
// The board's rules, written once for every board: the contact test, the snap of a landing shot
// into a free cell with its back-track, what the landing sets off (swallowing, lost shots,
// special neighbours), matching (colour groups, bomb, wild, thunder rows, spreading, ice and
// thaw), the drop check and the win/lose test.
//
// A board is any type that keeps the rule state under the usual names (_bubbleList,
// _nextProcessList, _connectedList, _lastFlyingBubble, needUpdateBoard, needUpdateDrop,
// lowestBubblePos, reduceY, rules) and answers the hooks of RuleBoard below: where a bubble
// is, what lies in a cell, and what to show or tell when the rules have decided something (a pop,
// a fall, a swallow, a sound). The puzzle board, the endless board and the bot's simulated board
// are such types. The rules never draw, play or score anything themselves; the hooks do.
//
// How a board variant configures its differences: it sets the fields of its `rules` member
// (BoardRuleSettings below). The endless board turns off the clamp of landing cells, the landing
// of a shot that passes the top row and thunder bubbles in colour groups, sets the height above
// which bubbles do not count for contact, wins by score instead of by an empty board, and moves
// `topRow` up to the last generated row. How a landing looks (the ripple, or "Touched" on the
// shot and its quiet neighbours) and how a swallow looks are its own hooks, not rules: a board
// derived from BubbleBoard overrides BubbleBoard's virtual hooks (OnLanded, OnQuietNeighbour,
// OnSwallowedByMonster, OnSwallowedByBlackHole, ReachedTarget) and sets `rules` when it starts.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "data/BubbleKinds.h"
#include "platform/MathTypes.h"

struct BoardRuleSettings {
    // Landing cells are clamped to columns 1..9 and to rows at most 0.
    bool clampCells = true;
    // A shot that has passed the board's root (the top row) lands there.
    bool landAboveTopRow = true;
    // Board bubbles whose world y is above this do not count for contact.
    float ignoreAboveY = std::numeric_limits<float>::infinity();
    // Thunder bubbles join colour groups (and then fire their row).
    bool thunderJoinsGroups = true;
    // The row everything hangs from.
    int topRow = 0;
    // Phase 2 passes over bubbles whose KillID is set.
    bool checkKillID = true;
    // An empty board wins; otherwise the board's ReachedTarget() decides.
    bool winWhenEmpty = true;
};

namespace BoardRuleConstants {
inline constexpr int kMinimumGroup = 3;
inline constexpr int kLockerBombPassesOver = 14;
inline constexpr int kSwallowingMonster = 15;
inline constexpr int kCostlyMonster = 16;
// Back-tracking follows the shot's path in tenths of a frame step; this many steps is more than
// the whole way from the launcher, so a shot still in a taken cell then is stuck.
inline constexpr int kMaxBackTrackSteps = 600;
}  // namespace BoardRuleConstants

// The link walks mark what they have seen with a stamp of their own, so membership tests cost
// nothing and need no allocation on a full board.
inline unsigned NewWalkStamp() {
    static unsigned stamp = 0;
    if (++stamp == 0) ++stamp;  // 0 is what a fresh bubble carries
    return stamp;
}

// Unlinks b from its neighbours; a popped bubble (not one flown through) thaws the frozen ones.
// thaw(neighbour, poppedKind) removes one layer. LinkedBubble(link) is the bubble a link names.
template <class B, class Thaw>
void DisconnectLinks(B* b, bool isKilled, Thaw thaw) {
    for (const auto& link : b->linkedBubbles) {
        B* neighbour = LinkedBubble(link);
        if (!neighbour) continue;
        auto& theirs = neighbour->linkedBubbles;
        auto found = std::find(theirs.begin(), theirs.end(), b);
        if (found != theirs.end()) theirs.erase(found);
    }
    if (BubbleKinds::IsPassThrough(b->ID) || !isKilled) return;
    for (const auto& link : b->linkedBubbles)
        if (B* neighbour = LinkedBubble(link); neighbour && neighbour->FrostedState >= 1)
            thaw(neighbour, b->ID);
}

// What a board must provide for the rules to run on it (B is its bubble type, Entry what its
// lists hold). The compiler checks it where the rules are first used on a board, and names the
// hook that is missing or has the wrong shape.
template <class Board>
concept RuleBoard = requires(Board& board, const Board& seen, typename Board::BubbleType* b, Vector3 at,
                             int x, int y, unsigned stamp,
                             const std::vector<typename Board::BubbleType*>& loose) {
    typename Board::BubbleType;
    // The rule state, under the usual names.
    board._bubbleList.begin();
    board._nextProcessList.clear();
    board._connectedList.clear();
    { Board::Live(board._lastFlyingBubble) } -> std::same_as<typename Board::BubbleType*>;
    { Board::Live(*board._bubbleList.begin()) } -> std::same_as<typename Board::BubbleType*>;
    { board.needUpdateBoard } -> std::convertible_to<bool>;
    { board.needUpdateDrop } -> std::convertible_to<bool>;
    { board.lowestBubblePos } -> std::convertible_to<float>;
    { board.reduceY } -> std::convertible_to<float>;
    { board.rules } -> std::same_as<BoardRuleSettings&>;
    // Bubbles whose links changed other than by a landing; when fullDropCheck is set (bubbles
    // joined other than by a landing, or the top row moved) the next drop check walks the board.
    { Board::Live(*board.dropCandidates.begin()) } -> std::same_as<typename Board::BubbleType*>;
    { board.fullDropCheck } -> std::convertible_to<bool>;
    // Geometry: world and board-local positions, the walls, the world y of the top row's root,
    // the grid spacing and the contact half-width.
    { seen.WorldPosition(b) } -> std::same_as<Vector3>;
    { seen.ToLocal(at) } -> std::same_as<Vector3>;
    { seen.LeftWall() } -> std::convertible_to<float>;
    { seen.RightWall() } -> std::convertible_to<float>;
    { seen.TopY() } -> std::convertible_to<float>;
    { seen.Radius() } -> std::convertible_to<float>;
    { seen.CollideRadius() } -> std::convertible_to<float>;
    // The grid: cell centres, the six neighbour cells, the row offset, what lies in a cell.
    { seen.CellPosition(x, y) } -> std::same_as<Vector3>;
    seen.NeighbourCells(x, y).begin();
    { seen.CheckLeftDisplacement(y) } -> std::convertible_to<bool>;
    { seen.GetBubbleAtGrid(x, y, true) } -> std::convertible_to<typename Board::BubbleType*>;
    // The list, or every entry that may touch a point, in list order.
    seen.ContactCandidates(at).begin();
    // The board list and its cell lookup: TakeOut leaves the lookup now and the list at
    // CompactList; TakeOutUnmarked and TakeOutLoose leave both and return what left, in list order.
    board.SetBubbleLinks(b);
    board.PlaceInCell(b, x, y);
    board.InsertFront(b);
    board.RemoveFromList(b);
    { seen.OnBoard(b) } -> std::convertible_to<bool>;
    { board.TakeOut(b) } -> std::convertible_to<bool>;
    board.CompactList();
    { board.TakeOutUnmarked(stamp) } -> std::same_as<std::vector<typename Board::BubbleType*>>;
    { board.TakeOutLoose(loose) } -> std::same_as<std::vector<typename Board::BubbleType*>>;
    // DisconnectLinks with the board's own thaw.
    board.DisconnectBubble(b, true);
    // What the rules decided, for the board to show, sound and count.
    board.OnAttached(b);
    board.OnPassedThrough(b);
    board.OnLanded(b);
    board.OnSwallowedByMonster(b, b);
    board.OnSwallowedByBlackHole(b, b);
    board.OnQuietNeighbour(b);
    board.OnThunder(b);
    board.OnBomb(b);
    board.OnDragonFreed(b);
    board.Repaint(b, x, y);
    board.ReduceShootTrigger();
    board.IncreaseResource();
    board.SetComboCount(x);
    { board.ComboCount() } -> std::convertible_to<int>;
    board.AddBubbleToKillList(b);
    board.AddBubbleToDropList(b);
    board.OnDropCheckDone();
    { board.HasAnyChance() } -> std::convertible_to<bool>;
    { board.ReachedTarget() } -> std::convertible_to<bool>;
    board.AnnounceVictory();
    board.AnnounceDefeated();
};

template <class Board>
struct BoardRules {
    // Here rather than on the template's parameter: a board names BoardRules<itself> inside its
    // own class, while it is still incomplete; the rules' bodies are instantiated after it is.
    static_assert(RuleBoard<Board>, "the board lacks a hook the rules call (see RuleBoard)");
    using B = typename Board::BubbleType;

    // ---- traversal ----

    // Depth-first walk over links from bubble, appending what it admits to container: condition 1
    // admits any neighbour, 0 only unfrozen ones of bubble's kind. times -1 is unlimited, 1 the
    // direct neighbours, 2 two links deep. Each bubble added gets its pop delay counted from the
    // walk's start.
    template <class List>
    static void GetConnectedBubble(Board& board, B* bubble, List& container, int times, int condition) {
        if (!bubble || times == 0) return;
        const unsigned stamp = NewWalkStamp();
        for (const auto& entry : container)
            if (B* b = Board::Live(entry)) b->walkMark = stamp;
        Connect(board, bubble, container, stamp, times, condition);
    }

    template <class List>
    static void Connect(const Board& board, B* bubble, List& container, unsigned stamp, int times,
                        int condition) {
        if (times == 0) return;
        for (size_t i = 0; i < bubble->linkedBubbles.size(); ++i) {
            B* n = Board::Live(bubble->linkedBubbles[i]);
            if (!n) continue;
            bool admitted =
                condition == 1 || (condition == 0 && n->ID == bubble->ID && n->FrostedState == 0 &&
                                   (board.rules.thunderJoinsGroups || !n->isThundered));
            if (!admitted || n->walkMark == stamp) continue;
            if (B* r = Board::Live(bubble->rootDelay)) {
                n->dieDelayCount =
                    std::abs(r->_positionX - n->_positionX) + std::abs(r->_positionY - n->_positionY);
                n->rootDelay = r;
            } else {
                n->rootDelay = n;
                n->dieDelayCount = 0;
            }
            container.push_back(n);
            n->walkMark = stamp;
            Connect(board, n, container, stamp, times - 1, condition);
        }
    }

    // ---- contact ----

    struct Contact {
        B* solid = nullptr;      // the first bubble in contact that stops a shot
        std::vector<B*> passed;  // transparent and coin bubbles met before it
    };

    // What a point touches, without changing anything. With transparentCheck false the first
    // bubble in contact counts, whatever its kind.
    static Contact FindContact(const Board& board, Vector3 pos, bool transparentCheck,
                               const B* skip = nullptr) {
        Contact contact;
        const float C = board.CollideRadius();
        if (pos.y < board.lowestBubblePos - (C + board.reduceY)) return contact;
        // In list order: the board list, or the part of it near pos where a board can tell.
        for (const auto& entry : board.ContactCandidates(pos)) {
            B* b = Board::Live(entry);
            if (!b || b == skip) continue;
            Vector3 at = board.WorldPosition(b);
            if (at.y > board.rules.ignoreAboveY) continue;
            if (std::fabs(at.x - pos.x) >= C || std::fabs(at.y - pos.y) >= C + board.reduceY) continue;
            if (transparentCheck && BubbleKinds::IsPassThrough(b->ID)) {
                contact.passed.push_back(b);
                continue;
            }
            contact.solid = b;
            break;
        }
        return contact;
    }

    // Pops the transparent and coin bubbles a shot flies through and takes them off the board.
    static void PassThrough(Board& board, const std::vector<B*>& passed) {
        for (B* b : passed) CollideKill(board, b);
        for (B* b : passed) board.RemoveFromList(b);
    }

    static void CollideKill(Board& board, B* b) {
        std::erase_if(board._nextProcessList, [b](const auto& e) { return Board::Live(e) == b; });
        NoteDropCandidates(board, b);
        board.DisconnectBubble(b, true);
        board.OnPassedThrough(b);
        board.needUpdateDrop = true;
    }

    static bool MeetAnyBubble(Board& board, Vector3 pos, bool transparentCheck, B* root,
                              const B* skip = nullptr) {
        Contact contact = FindContact(board, pos, transparentCheck, skip);
        if (!transparentCheck) {
            if (contact.solid && root) root->touchedBubble = contact.solid;
            return contact.solid != nullptr;
        }
        PassThrough(board, contact.passed);
        if (contact.solid && root) root->touchedBubble = contact.solid;
        return contact.solid != nullptr;
    }

    // Whether a shot at this point lands this frame (and the flown-through bubbles it pops).
    static bool ShotLands(Board& board, Vector3 at, B* shot) {
        if (at.y < board.lowestBubblePos - board.Radius()) return false;
        if (board.rules.landAboveTopRow && at.y > board.TopY()) return true;
        if (PastEveryContact(board, at)) return true;
        return MeetAnyBubble(board, at, true, shot);
    }

    // A shot that has risen a bubble's size past the height above which nothing counts for
    // contact can meet nothing any more: it lands where it is instead of flying on for good
    // (an endless board whose top row has a gap let a shot rise through it and never come down).
    static bool PastEveryContact(const Board& board, Vector3 at) {
        return at.y > board.rules.ignoreAboveY + board.Radius();
    }

    // ---- snapping ----

    // The cell under a position relative to the board.
    static std::pair<int, int> CellFromLocal(const Board& board, Vector3 local) {
        const float R = board.Radius();
        // Halves round to even, in double precision, as the grid has always been read.
        const float rowSpacing = R + board.reduceY;
        int row = int(std::nearbyint(double(local.y) / double(rowSpacing)));
        float offset = board.CheckLeftDisplacement(row) ? 0.f : R / 2;
        int column = int(std::nearbyint(double(local.x - offset) / double(R)));
        if (board.rules.clampCells) {
            column = std::clamp(column, 1, 9);
            row = std::min(row, board.rules.topRow);
        }
        return {column, row};
    }

    // A free cell in the top row or next to a bubble, nearest to where a stuck shot stopped.
    static std::pair<int, int> NearestFreeCell(const Board& board, Vector3 local) {
        int lowest = board.rules.topRow, highest = board.rules.topRow;
        int left = 1, right = 9;
        for (const auto& entry : board._bubbleList)
            if (B* b = Board::Live(entry)) {
                lowest = std::min(lowest, b->_positionY);
                highest = std::max(highest, b->_positionY);
                left = std::min(left, b->_positionX);
                right = std::max(right, b->_positionX);
            }
        if (board.rules.clampCells) left = 1, right = 9, highest = board.rules.topRow;
        std::pair<int, int> best{-1, 0};
        bool found = false;
        float bestDistance = std::numeric_limits<float>::max();
        for (int row = highest; row >= lowest - 1; --row) {
            for (int column = left; column <= right; ++column) {
                if (board.GetBubbleAtGrid(column, row, true)) continue;
                bool held = row == board.rules.topRow;
                for (auto [nx, ny] : board.NeighbourCells(column, row))
                    if (!held && board.GetBubbleAtGrid(nx, ny, false)) held = true;
                if (!held) continue;
                Vector3 at = board.CellPosition(column, row);
                float d = (at.x - local.x) * (at.x - local.x) + (at.y - local.y) * (at.y - local.y);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = {column, row};
                    found = true;
                }
            }
        }
        return found ? best : CellFromLocal(board, local);
    }

    // The cell a shot that met the cluster at `world`, moving `velocity` per frame, snaps into:
    // back along its path a tenth of a step at a time, bouncing off the walls as the flight did,
    // while the cell is taken (transparent and coin bubbles never block a cell). `stopped` is
    // where the back-track ended. `stuck` says the path never left the taken cells.
    struct Snap {
        int column = 0, row = 0;
        Vector3 stopped;
        bool stuck = false;
    };
    static Snap SnapCell(const Board& board, Vector3 world, Vector2 velocity) {
        Snap snap;
        Vector3 step{velocity.x / 10, velocity.y / 10, 0};
        auto cell = CellFromLocal(board, board.ToLocal(world));
        const float half = board.Radius() / 2;
        int steps = 0;
        while (board.GetBubbleAtGrid(cell.first, cell.second, true)) {
            if (++steps > BoardRuleConstants::kMaxBackTrackSteps || (step.x == 0 && step.y == 0)) {
                snap.stuck = true;
                cell = NearestFreeCell(board, board.ToLocal(world));
                break;
            }
            world = world - step;
            if (world.x <= board.LeftWall() + half) {
                world.x = board.LeftWall() + half;
                step.x = -step.x;
            } else if (world.x >= board.RightWall() - half) {
                world.x = board.RightWall() - half;
                step.x = -step.x;
            }
            cell = CellFromLocal(board, board.ToLocal(world));
        }
        snap.column = cell.first;
        snap.row = cell.second;
        snap.stopped = world;
        return snap;
    }

    // Puts a shot into its cell, links it, pops what it overlaps and applies what the landing
    // sets off.
    static void Attach(Board& board, B* root, int column, int row) {
        board.PlaceInCell(root, column, row);
        board.SetBubbleLinks(root);
        board.InsertFront(root);
        board.dropCandidates.push_back(root);  // a cell that touches nothing would leave it loose
        board.OnAttached(root);
        // Transparent and coin bubbles under the landed bubble pop now; the scan passes over the
        // shot itself, which lies in front of the list at distance 0.
        MeetAnyBubble(board, board.WorldPosition(root), true, nullptr, root);
        OnAttachmentCheck(board, root);
    }

    static void OnAttachmentCheck(Board& board, B* root) {
        board.OnLanded(root);

        std::vector<B*> around;
        GetConnectedBubble(board, root, around, 1, 1);

        bool colourAround =
            std::any_of(around.begin(), around.end(), [](B* b) { return b && BubbleKinds::IsColour(b->ID); });
        if (!colourAround && root->ID != BubbleKinds::BOMB_BUBBLE) {
            for (B* n : around) {
                if (!n) continue;
                if (n->ID == BoardRuleConstants::kSwallowingMonster) {
                    board.DisconnectBubble(root, false);
                    board.RemoveFromList(root);
                    board.OnSwallowedByMonster(root, n);
                    board.ReduceShootTrigger();
                    board._lastFlyingBubble = nullptr;
                    board.needUpdateBoard = true;
                    return;
                }
                if (n->ID == BoardRuleConstants::kCostlyMonster) {
                    board.ReduceShootTrigger();
                    break;
                }
                if (n->ID == BubbleKinds::BLACK_HOLE) {
                    board.DisconnectBubble(root, false);
                    board.RemoveFromList(root);
                    board.OnSwallowedByBlackHole(root, n);
                    board._lastFlyingBubble = nullptr;
                    board.needUpdateBoard = true;
                    return;
                }
            }
        }

        bool act = true, spread = false;
        for (B* n : around) {
            if (!n) continue;
            if (BubbleKinds::IsDragon(n->ID)) {
                ActiveDragon(board, n);
            } else if (BubbleKinds::IsSpreading(n->ID)) {
                // Only the first spreading neighbour repaints; a colour shot is then not matched.
                if (!spread) {
                    spread = true;
                    ActiveSpreadingEffect(board, n);
                    act = !BubbleKinds::IsColour(root->ID);
                }
            } else if (n->isThundered && n->FrostedState == 0) {
                ActiveThunderEffect(board, n);
            } else {
                board.OnQuietNeighbour(n);
            }
        }
        board._lastFlyingBubble = act ? root : nullptr;
        board.needUpdateBoard = true;
    }

    // ---- special effects ----

    static void ActiveThunderEffect(Board& board, B* root) {
        if (!root) return;
        board.OnThunder(root);
        const int row = root->_positionY;
        for (const auto& entry : board._bubbleList) {
            B* b = Board::Live(entry);
            if (!b || b->_positionY != row) continue;
            // The row sweeps from the left: columns 1, 2-3, 4-5, ... one delay step apart.
            b->dieDelayCount = b->_positionX / 2;
            AppendUnique(board._nextProcessList, b);
        }
    }

    static void ActiveDragon(Board& board, B* dBubble) {
        if (!dBubble) return;
        AppendUnique(board._nextProcessList, dBubble);
        board.OnDragonFreed(dBubble);
    }

    static void ActiveSpreadingEffect(Board& board, B* bb) {
        if (!bb || !BubbleKinds::IsSpreading(bb->ID)) return;
        const int colour = bb->ID - 6;
        std::vector<B*> around;
        GetConnectedBubble(board, bb, around, 2, 1);
        for (B* b : around) {
            // The walk reaches bb itself back through its neighbours; it is rebuilt last.
            if (!b || b == bb || !BubbleKinds::IsColour(b->ID)) continue;
            if (b->special == 0 && b->FrostedState > 0) {
                // Coloured by a thaw, it still has ice and keeps out of groups: show that ice again.
                board.Repaint(b, colour, b->FrostedState);
                b->special = 0;
            } else {
                board.Repaint(b, colour, b->special);
            }
        }
        board.Repaint(bb, colour, 0);
    }

    // ---- the processing step ----

    static void UpdateProcessList(Board& board) {
        // A matched group goes to the pop queue once each; a thunder bubble in it fires its row.
        auto QueueGroup = [&board] {
            std::vector<B*> group;
            for (const auto& entry : board._connectedList) group.push_back(Board::Live(entry));
            for (B* b : group) {
                if (!b) continue;
                if (b->isThundered) ActiveThunderEffect(board, b);
                AppendUnique(board._nextProcessList, b);
            }
        };

        // Phase 1: the landed shot.
        if (B* s = Board::Live(board._lastFlyingBubble)) {
            if (BubbleKinds::IsColour(s->ID)) {
                board._connectedList.clear();
                s->dieDelayCount = 0;
                s->rootDelay = s;
                board._connectedList.push_back(s);
                GetConnectedBubble(board, s, board._connectedList, -1, 0);
                if (int(board._connectedList.size()) < BoardRuleConstants::kMinimumGroup) {
                    board.SetComboCount(0);
                } else {
                    board.SetComboCount(board.ComboCount() + 1);
                    QueueGroup();
                }
                board._connectedList.clear();
                board._lastFlyingBubble = nullptr;
            } else if (s->ID == BubbleKinds::BOMB_BUBBLE) {
                board._connectedList.clear();
                s->dieDelayCount = 0;
                s->rootDelay = s;
                board._connectedList.push_back(s);
                GetConnectedBubble(board, s, board._connectedList, 2, 1);
                board.SetComboCount(board.ComboCount() + 1);
                std::vector<B*> blast;
                for (const auto& entry : board._connectedList) blast.push_back(Board::Live(entry));
                for (B* b : blast) {
                    if (!b) continue;
                    if (BubbleKinds::IsDragon(b->ID))
                        ActiveDragon(board, b);
                    else if (b->isThundered)
                        ActiveThunderEffect(board, b);  // fires at once, ice or not
                    else if (b->ID == BoardRuleConstants::kLockerBombPassesOver)
                        continue;  // the blast passes over this locker
                    else
                        board._nextProcessList.push_back(b);
                }
                board._nextProcessList.push_back(s);
                board._connectedList.clear();
                board._lastFlyingBubble = nullptr;
                board.OnBomb(s);
                board.needUpdateBoard = true;
            } else if (s->ID == BubbleKinds::WILD_BUBBLE) {
                std::vector<B*> around;
                for (const auto& link : s->linkedBubbles) around.push_back(Board::Live(link));
                for (B* n : around) {
                    if (!n || !BubbleKinds::IsColour(n->ID) || Contains(board._nextProcessList, n)) continue;
                    board._connectedList.clear();
                    n->dieDelayCount = 0;
                    GetConnectedBubble(board, n, board._connectedList, -1, 0);
                    // n is reached back through its partners, so 2 here is a pair plus the wild bubble.
                    if (board._connectedList.size() < 2) continue;
                    QueueGroup();
                }
                board._connectedList.clear();
                s->dieDelayCount = 1;
                s->rootDelay = s;
                board._nextProcessList.push_back(s);
                board._lastFlyingBubble = nullptr;
                board.needUpdateBoard = true;
            } else {
                // Any other kind that lands only waits for the drop check.
                board._lastFlyingBubble = nullptr;
            }
        }

        // Phase 2: the pop queue. A bubble leaves the board list and is handed over exactly once,
        // frozen or not; a second entry for it (the bomb queues itself twice) is passed over, so
        // its neighbours thaw only once.
        std::vector<B*> batch;
        for (const auto& entry : board._nextProcessList) batch.push_back(Board::Live(entry));
        board._nextProcessList.clear();
        std::vector<char> listedAtStart(batch.size());
        for (size_t i = 0; i < batch.size(); ++i) listedAtStart[i] = batch[i] && board.OnBoard(batch[i]);
        for (size_t i = 0; i < batch.size(); ++i) {
            B* b = batch[i];
            if (!b || (board.rules.checkKillID && b->KillID != 0)) continue;
            if (!board.TakeOut(b)) {
                // Dropped with everything else when an earlier dragon of this batch was the last
                // one needed: a freed dragon still counts.
                if (listedAtStart[i] && BubbleKinds::IsDragon(b->ID)) board.IncreaseResource();
                continue;
            }
            if (BubbleKinds::IsDragon(b->ID)) board.IncreaseResource();
            NoteDropCandidates(board, b);
            board.DisconnectBubble(b, true);
            board.AddBubbleToKillList(b);
        }
        board.CompactList();
        if (!batch.empty()) {
            board.needUpdateDrop = true;
            board.needUpdateBoard = true;
        }

        // Phase 3: whatever no chain of links joins to the top row falls.
        if (board.needUpdateDrop) {
            board.needUpdateDrop = false;
            std::vector<B*> loose = board.fullDropCheck ? FullDropCheck(board) : LocalDropCheck(board);
            board.fullDropCheck = false;
            board.dropCandidates.clear();
            for (B* b : loose) {
                if (BubbleKinds::IsDragon(b->ID)) board.IncreaseResource();
                board.DisconnectBubble(b, false);
                board.AddBubbleToDropList(b);
            }
            board.OnDropCheckDone();
        }
    }

    // The bubbles next to one that leaves the board are the only ones its leaving can set loose.
    static void NoteDropCandidates(Board& board, B* leaving) {
        for (const auto& link : leaving->linkedBubbles)
            if (B* n = Board::Live(link)) board.dropCandidates.push_back(n);
    }

    // Every bubble of the list that no chain of links joins to the top row, taken out of the list
    // in list order. Needed once the board may hold bubbles that never hung (a loaded level).
    static std::vector<B*> FullDropCheck(Board& board) {
        std::vector<B*> hanging;
        const unsigned held = NewWalkStamp();
        for (size_t i = 0; i < board._bubbleList.size(); ++i) {
            B* t = Board::Live(board._bubbleList[i]);
            if (!t || t->_positionY != board.rules.topRow) continue;
            if (t->walkMark != held) {
                t->walkMark = held;
                hanging.push_back(t);
            }
            Connect(board, t, hanging, held, -1, 1);
        }
        return board.TakeOutUnmarked(held);
    }

    // The same answer when everything hung before the step: only the neighbours of what left can
    // have come loose. From each, a walk that tries the higher links first stops at the first
    // bubble that is known to hang (or lies in the top row); a walk that runs out found a loose
    // piece. The work follows what fell, not the size of the board.
    static std::vector<B*> LocalDropCheck(Board& board) {
        const unsigned anchored = NewWalkStamp(), fell = NewWalkStamp();
        std::vector<B*> loose, piece, stack;
        for (const auto& entry : board.dropCandidates) {
            B* c = Board::Live(entry);
            if (!c || c->walkMark == anchored || c->walkMark == fell || !board.OnBoard(c)) continue;
            const unsigned seen = NewWalkStamp();
            piece.assign(1, c);
            stack.assign(1, c);
            c->walkMark = seen;
            bool held = false;
            while (!stack.empty() && !held) {
                B* b = stack.back();
                stack.pop_back();
                if (b->_positionY == board.rules.topRow) {
                    held = true;
                    break;
                }
                // Lower links first on the stack, so the walk climbs first.
                for (int pass = 0; pass < 3 && !held; ++pass) {
                    for (const auto& link : b->linkedBubbles) {
                        B* n = Board::Live(link);
                        if (!n) continue;
                        int rise = n->_positionY - b->_positionY;
                        if ((pass == 0 && rise >= 0) || (pass == 1 && rise != 0) || (pass == 2 && rise <= 0))
                            continue;
                        if (n->walkMark == anchored) {
                            held = true;
                            break;
                        }
                        if (n->walkMark == seen) continue;
                        n->walkMark = seen;
                        piece.push_back(n);
                        stack.push_back(n);
                    }
                }
            }
            for (B* b : piece) b->walkMark = held ? anchored : fell;
            if (!held) loose.insert(loose.end(), piece.begin(), piece.end());
        }
        return board.TakeOutLoose(loose);
    }

    static void UpdateWinLose(Board& board) {
        bool won;
        if (board.rules.winWhenEmpty)
            won = std::none_of(board._bubbleList.begin(), board._bubbleList.end(),
                               [](const auto& b) { return Board::Live(b) != nullptr; });
        else
            won = board.ReachedTarget();
        if (won)
            board.AnnounceVictory();
        else if (!board.HasAnyChance())
            board.AnnounceDefeated();
    }

    // ---- list helpers ----

    template <class List>
    static bool Contains(const List& list, const B* b) {
        return std::any_of(list.begin(), list.end(), [b](const auto& e) { return Board::Live(e) == b; });
    }
    template <class List>
    static void AppendUnique(List& list, B* b) {
        if (!Contains(list, b)) list.push_back(b);
    }
};
