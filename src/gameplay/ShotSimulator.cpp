#include "gameplay/ShotSimulator.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "gameplay/GameplayController.h"

namespace {
// A shot crosses the field in well under 200 frames; a bouncing one in a few hundred.
constexpr int kMaxFlightFrames = 1500;
// The board gives up back-tracking after this many tenth-steps (then it picks a cell itself).
constexpr int kMaxBackTrackSteps = 600;

void Unlink(std::vector<ShotSimulator::Piece>& pieces, int i) {
    for (int n : pieces[size_t(i)].links) std::erase(pieces[size_t(n)].links, i);
}
}  // namespace

ShotSimulator ShotSimulator::FromBoard(const BubbleBoard& board) {
    ShotSimulator sim;
    sim.board_ = &board;
    sim.origin_ = board.transform().position();
    sim.leftWall_ = GameplayController::LeftWall;
    sim.rightWall_ = GameplayController::RightWall;
    sim.topWall_ = GameplayController::TopWall;
    sim.botWall_ = GameplayController::BotWall;
    sim.radius_ = Bubble::BUBBLE_RADIUS;
    sim.collide_ = Bubble::BUBBLE_COLLIDE_RADIUS;
    sim.reduceY_ = board.reduceY;
    std::unordered_map<const Bubble*, int> index;
    std::vector<const Bubble*> order;
    for (const Ref<Bubble>& entry : board._bubbleList) {
        const Bubble* b = entry.get();
        if (!b || index.count(b)) continue;
        index[b] = int(order.size());
        order.push_back(b);
    }
    for (const Bubble* b : order) {
        Piece p;
        p.id = b->ID;
        p.special = b->special;
        p.frosted = b->FrostedState;
        p.thunder = b->isThundered;
        p.x = b->_positionX;
        p.y = b->_positionY;
        // Where the bubble rests in its cell: the landing ripple moves bubbles a little for about a
        // second, and the next shot reaches the cluster when they are nearly back.
        Vector3 cell = board.CellPosition(p.x, p.y);
        p.at = {sim.origin_.x + cell.x, sim.origin_.y + cell.y};
        for (const Ref<Bubble>& link : b->linkedBubbles)
            if (auto found = index.find(link.get()); found != index.end()) p.links.push_back(found->second);
        sim.pieces_.push_back(std::move(p));
    }
    return sim;
}

bool ShotSimulator::HasColour(int id) const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [id](const Piece& p) { return !p.gone && p.id == id; });
}

bool ShotSimulator::Empty() const {
    return std::all_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.gone; });
}

int ShotSimulator::SolidAt(int x, int y) const {
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        if (!p.gone && p.x == x && p.y == y && !Bubble::IsPassThrough(p.id)) return int(i);
    }
    return -1;
}

int ShotSimulator::AnyAt(int x, int y) const {
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& p = pieces_[i];
        if (!p.gone && p.x == x && p.y == y) return int(i);
    }
    return -1;
}

std::pair<int, int> ShotSimulator::CellAt(Vector3 world) const {
    return board_->CellFromLocal({world.x - origin_.x, world.y - origin_.y, 0});
}

ShotSimulator::Landing ShotSimulator::Fly(Vector3 from, Vector2 velocity) const {
    Landing landing;
    if (!board_) return landing;
    // Flown-through bubbles leave the board during the flight; the rest is read as it is.
    std::vector<char> passed;
    auto live = [&](size_t i) { return !pieces_[i].gone && (passed.empty() || !passed[i]); };
    auto lowestLive = [&] {
        float lowest = origin_.y;
        for (size_t i = 0; i < pieces_.size(); ++i)
            if (live(i)) lowest = std::min(lowest, pieces_[i].at.y);
        return lowest;
    };
    float lowest = lowestLive();
    const float half = radius_ / 2;
    Vector3 at = from;
    Vector2 v = velocity;
    for (int frame = 0; frame < kMaxFlightFrames; ++frame) {
        landing.frames = frame;
        if (frame > 0) {
            // The controller's step and wall test.
            at.x += v.x;
            at.y += v.y;
            if (at.x < leftWall_ + half) {
                v.x = -v.x;
                at.x = leftWall_ + half;
                ++landing.bounces;
            } else if (at.x > rightWall_ - half) {
                v.x = -v.x;
                at.x = rightWall_ - half;
                ++landing.bounces;
            } else if (at.y <= topWall_ - half && at.y < botWall_ + half) {
                return landing;  // below the bottom: the shot leaves the field
            }
        }
        // The board's contact test.
        if (at.y < lowest - radius_) continue;
        bool contact = at.y > origin_.y;
        if (!contact && at.y >= lowest - (collide_ + reduceY_)) {
            bool popped = false;
            for (size_t i = 0; i < pieces_.size(); ++i) {
                const Piece& p = pieces_[i];
                if (!live(i) || std::fabs(p.at.x - at.x) >= collide_ ||
                    std::fabs(p.at.y - at.y) >= collide_ + reduceY_)
                    continue;
                if (Bubble::IsPassThrough(p.id)) {
                    if (passed.empty()) passed.assign(pieces_.size(), 0);
                    passed[i] = 1;
                    landing.passed.push_back(int(i));
                    popped = true;
                    continue;
                }
                contact = true;
                break;
            }
            if (popped) lowest = lowestLive();
        }
        if (!contact) continue;

        // The snap: back along the path, a tenth of a step at a time, while the cell is taken.
        Vector3 step{v.x / 10, v.y / 10, 0};
        auto [column, row] = CellAt(at);
        int steps = 0;
        while (SolidAt(column, row) >= 0) {  // flown-through bubbles never block a cell
            if (++steps > kMaxBackTrackSteps || (step.x == 0 && step.y == 0)) {
                landing.kind = Landing::Kind::Stuck;
                return landing;
            }
            at = at - step;
            if (at.x <= leftWall_ + half) {
                at.x = leftWall_ + half;
                step.x = -step.x;
            } else if (at.x >= rightWall_ - half) {
                at.x = rightWall_ - half;
                step.x = -step.x;
            }
            std::tie(column, row) = CellAt(at);
        }
        landing.kind = Landing::Kind::Attached;
        landing.column = column;
        landing.row = row;
        return landing;
    }
    return landing;
}

void ShotSimulator::Connect(int from, std::vector<int>& container, std::vector<char>& seen, int times,
                            int condition) const {
    // The board's depth-first walk, in the same link order, so that a two-link walk reaches
    // exactly what the board's does.
    if (times == 0) return;
    const Piece& b = pieces_[size_t(from)];
    for (int n : b.links) {
        const Piece& p = pieces_[size_t(n)];
        if (p.gone) continue;
        bool admitted = condition == 1 || (condition == 0 && p.id == b.id && p.frosted == 0);
        if (!admitted || seen[size_t(n)]) continue;
        seen[size_t(n)] = 1;
        container.push_back(n);
        Connect(n, container, seen, times - 1, condition);
    }
}

ShotSimulator::Outcome ShotSimulator::Resolve(const Landing& landing, int kind, ShotSimulator* after) const {
    Outcome out;
    ShotSimulator w = *this;
    auto& P = w.pieces_;
    for (int i : landing.passed) {
        P[size_t(i)].gone = true;
        Unlink(P, i);
    }
    auto finish = [&] {
        if (w.Empty()) out.won = true;
        if (after) {
            w.ScrollToRest();
            *after = std::move(w);
        }
        return out;
    };
    if (landing.kind != Landing::Kind::Attached) return finish();

    // The shot joins the board and links with its neighbours.
    const int r = int(P.size());
    {
        Piece shot;
        shot.id = kind;
        shot.x = landing.column;
        shot.y = landing.row;
        Vector3 cell = board_->CellPosition(landing.column, landing.row);
        shot.at = {origin_.x + cell.x, origin_.y + cell.y};
        for (auto [nx, ny] : board_->NeighbourCells(landing.column, landing.row))
            if (int n = w.AnyAt(nx, ny); n >= 0) shot.links.push_back(n);
        P.push_back(std::move(shot));
        for (int n : P[size_t(r)].links)
            if (std::find(P[size_t(n)].links.begin(), P[size_t(n)].links.end(), r) ==
                P[size_t(n)].links.end())
                P[size_t(n)].links.push_back(r);
    }
    std::vector<int> around;
    for (int n : P[size_t(r)].links)
        if (std::find(around.begin(), around.end(), n) == around.end()) around.push_back(n);
    for (int n : around) out.sameColourNeighbours += P[size_t(n)].id == kind && P[size_t(n)].frosted == 0;

    bool colourAround =
        std::any_of(around.begin(), around.end(), [&](int n) { return Bubble::IsColour(P[size_t(n)].id); });
    if (!colourAround && kind != Bubble::BOMB_BUBBLE) {
        for (int n : around) {
            int id = P[size_t(n)].id;
            if (id == 15 || id == Bubble::BLACK_HOLE) {
                out.swallowed = true;
                out.lostShots += id == 15;
                P[size_t(r)].gone = true;
                Unlink(P, r);
                return finish();
            }
            if (id == 16) {
                out.lostShots += 1;
                break;
            }
        }
    }

    std::vector<int> queue;
    auto enqueue = [&](int i) {
        if (std::find(queue.begin(), queue.end(), i) == queue.end()) queue.push_back(i);
    };
    auto thunderRow = [&](int i) {
        for (size_t k = 0; k < P.size(); ++k)
            if (!P[k].gone && P[k].y == P[size_t(i)].y) enqueue(int(k));
    };
    bool act = true, spread = false;
    for (int n : around) {
        Piece& p = P[size_t(n)];
        if (Bubble::IsDragon(p.id)) {
            enqueue(n);
        } else if (Bubble::IsSpreading(p.id)) {
            if (!spread) {
                spread = true;
                std::vector<int> reach;
                std::vector<char> seen(P.size(), 0);
                w.Connect(n, reach, seen, 2, 1);
                for (int b : reach)
                    if (Bubble::IsColour(P[size_t(b)].id)) P[size_t(b)].id = p.id - 6;
                p.id -= 6;
                p.special = 0;
                act = !Bubble::IsColour(kind);
            }
        } else if (p.thunder && p.frosted == 0) {
            thunderRow(n);
        }
    }
    if (act) {
        if (Bubble::IsColour(kind)) {
            std::vector<int> group{r};
            std::vector<char> seen(P.size(), 0);
            seen[size_t(r)] = 1;
            w.Connect(r, group, seen, -1, 0);
            if (group.size() >= 3)
                for (int b : group) {
                    if (P[size_t(b)].thunder) thunderRow(b);
                    enqueue(b);
                }
        } else if (kind == Bubble::BOMB_BUBBLE) {
            std::vector<int> blast{r};
            std::vector<char> seen(P.size(), 0);
            seen[size_t(r)] = 1;
            w.Connect(r, blast, seen, 2, 1);
            for (int b : blast) {
                if (P[size_t(b)].thunder && !Bubble::IsDragon(P[size_t(b)].id))
                    thunderRow(b);
                else if (P[size_t(b)].id != 14)
                    enqueue(b);
            }
            enqueue(r);
        } else if (kind == Bubble::WILD_BUBBLE) {
            for (int n : std::vector<int>(P[size_t(r)].links)) {
                if (!Bubble::IsColour(P[size_t(n)].id) ||
                    std::find(queue.begin(), queue.end(), n) != queue.end())
                    continue;
                std::vector<int> group;
                std::vector<char> seen(P.size(), 0);
                w.Connect(n, group, seen, -1, 0);
                if (group.size() < 2) continue;
                for (int b : group) {
                    if (P[size_t(b)].thunder) thunderRow(b);
                    enqueue(b);
                }
            }
            enqueue(r);
        }
    }

    // Pops: each leaves the board, thawing its frozen neighbours.
    for (int i : queue) {
        Piece& p = P[size_t(i)];
        if (p.gone) continue;
        p.gone = true;
        ++out.popped;
        if (Bubble::IsDragon(p.id)) out.won = true;
        Unlink(P, i);
        if (Bubble::IsPassThrough(p.id)) continue;
        for (int n : p.links) {
            Piece& q = P[size_t(n)];
            if (q.gone || q.frosted < 1) continue;
            --q.frosted;
            if (Bubble::IsColour(p.id) && !q.thunder) q.id = p.id;
        }
    }
    // Drops: whatever no chain of links joins to row 0.
    std::vector<int> held;
    std::vector<char> seen(P.size(), 0);
    for (size_t i = 0; i < P.size(); ++i) {
        if (P[i].gone || P[i].y != 0 || seen[i]) continue;
        seen[i] = 1;
        held.push_back(int(i));
        w.Connect(int(i), held, seen, -1, 1);
    }
    for (size_t i = 0; i < P.size(); ++i) {
        if (P[i].gone || seen[i]) continue;
        P[i].gone = true;
        ++out.dropped;
        if (Bubble::IsDragon(P[i].id)) out.won = true;
    }
    for (size_t i = 0; i < P.size(); ++i)
        if (P[i].gone) P[i].links.clear();
    for (Piece& p : P) std::erase_if(p.links, [&](int n) { return P[size_t(n)].gone; });

    // How far the landing cell is from the nearest dragon still on the board, in grid steps.
    int lowestRow = 0;
    for (const Piece& p : P)
        if (!p.gone) lowestRow = std::min(lowestRow, p.y);
    const int rows = 2 - lowestRow;  // rows 0 .. lowestRow - 1
    auto slot = [](int x, int y) { return size_t(-y) * 10 + size_t(x); };
    std::vector<int> grid(size_t(rows) * 10, -1), distance(size_t(rows) * 10, -1);
    for (size_t i = 0; i < P.size(); ++i)
        if (!P[i].gone && P[i].x >= 1 && P[i].x <= 9 && P[i].y <= 0 && grid[slot(P[i].x, P[i].y)] < 0)
            grid[slot(P[i].x, P[i].y)] = int(i);
    std::vector<std::pair<int, int>> frontier;
    if (landing.column >= 1 && landing.column <= 9 && landing.row <= 0 && landing.row > -rows) {
        frontier.push_back({landing.column, landing.row});
        distance[slot(landing.column, landing.row)] = 0;
    }
    for (size_t k = 0; k < frontier.size() && out.dragonDistance < 0; ++k) {
        auto [x, y] = frontier[k];
        int d = distance[slot(x, y)];
        if (int at = grid[slot(x, y)]; at >= 0 && Bubble::IsDragon(P[size_t(at)].id)) {
            out.dragonDistance = d;
            break;
        }
        for (auto [nx, ny] : board_->NeighbourCells(x, y)) {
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
    bool any = false;
    float lowestY = origin_.y;
    for (const Piece& p : pieces_)
        if (!p.gone && p.at.y < lowestY) {
            lowestY = p.at.y;
            lowestRow = p.y;
            any = true;
        }
    if (!any) lowestRow = 0;
    const float top = GameplayController::TopLimit, bottom = GameplayController::BotLimit;
    float target = top;
    if (top - bottom <= -float(lowestRow) * radius_) target = bottom - float(lowestRow) * radius_;
    float dy = target - origin_.y;
    origin_.y = target;
    for (Piece& p : pieces_) p.at.y += dy;
}
