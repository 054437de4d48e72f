// A shot meets the cluster: contact, snapping into a free cell, and what the landing sets off.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "data/GlobalData.h"
#include "gameplay/EventLog.h"
#include "gameplay/GameplayController.h"
#include "platform/Random.h"
#include "platform/SkeletonAnimation.h"

namespace {
// Back-tracking follows the shot's path in tenths of a frame step; this many steps is more
// than the whole way from the launcher, so a shot still in a taken cell then is stuck.
constexpr int kMaxBackTrackSteps = 600;

void Remove(std::vector<Ref<Bubble>>& list, const Bubble* b) {
    std::erase_if(list, [b](const Ref<Bubble>& r) { return r.get() == b; });
}
std::string CellText(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
}  // namespace

void BubbleBoard::UpdateFlyingBubble() {
    GameplayController* controller = _gameplayController.get();
    if (!controller) return;
    const float R = Bubble::BUBBLE_RADIUS;
    const float top = transform().position().y;
    // A copy: attaching takes the shot out of the controller's list.
    std::vector<Ref<Bubble>> shots = controller->_flyingBubbles;
    for (const Ref<Bubble>& entry : shots) {
        Bubble* shot = entry.get();
        if (!shot) continue;
        Vector3 at = shot->transform().position();
        if (at.y < lowestBubblePos - R) continue;
        if (at.y > top || MeetAnyBubble(at, true, shot)) {
            AddFlyingBubble(shot);
            return;
        }
    }
}

bool BubbleBoard::MeetAnyBubble(Vector3 pos, bool transparentCheck, Bubble* root) {
    const float C = Bubble::BUBBLE_COLLIDE_RADIUS;
    if (pos.y < lowestBubblePos - (C + reduceY)) return false;
    bool result = false;
    std::vector<Bubble*> passed;
    for (size_t i = 0; i < _bubbleList.size(); ++i) {
        Bubble* b = _bubbleList[i].get();
        if (!b) continue;
        Vector3 at = b->transform().position();
        if (std::fabs(at.x - pos.x) >= C || std::fabs(at.y - pos.y) >= C + reduceY) continue;
        if (!transparentCheck) {
            if (root) root->touchedBubble = b;
            return true;
        }
        if (Bubble::IsPassThrough(b->ID)) {
            // Shots fly through transparent and coin bubbles, popping them on the way.
            passed.push_back(b);
            CollideKill(b);
            continue;
        }
        result = true;
        if (root) root->touchedBubble = b;
        break;
    }
    for (Bubble* b : passed) Remove(_bubbleList, b);
    return result;
}

void BubbleBoard::CollideKill(Bubble* b) {
    Remove(_nextProcessList, b);
    b->DisconnectBubble(true);
    EventLog::Record("pop " + std::to_string(b->ID) + " at " + CellText(b->_positionX, b->_positionY) +
                     " passed");
    StartSequence(b->kill());
    needUpdateDrop = true;
}

std::pair<int, int> BubbleBoard::CellFromLocal(Vector3 local) const {
    const float R = Bubble::BUBBLE_RADIUS;
    // Halves round to even, in double precision, as the grid has always been read.
    const float rowSpacing = R + reduceY;
    int row = int(std::nearbyint(double(local.y) / double(rowSpacing)));
    float offset = CheckLeftDisplacement(row) ? 0.f : R / 2;
    int column = int(std::nearbyint(double(local.x - offset) / double(R)));
    column = std::clamp(column, 1, 9);
    row = std::min(row, 0);
    return {column, row};
}

std::pair<int, int> BubbleBoard::NearestFreeCell(Vector3 local) const {
    // A free cell in row 0 or next to a bubble, nearest to where the shot stopped.
    int lowest = 0;
    for (const Ref<Bubble>& entry : _bubbleList)
        if (Bubble* b = entry.get()) lowest = std::min(lowest, b->_positionY);
    std::pair<int, int> best{-1, 0};
    float bestDistance = std::numeric_limits<float>::max();
    for (int row = 0; row >= lowest - 1; --row) {
        for (int column = 1; column <= 9; ++column) {
            if (GetBubbleAtGrid(column, row, true)) continue;
            bool held = row == 0;
            for (auto [nx, ny] : NeighbourCells(column, row))
                if (!held && GetBubbleAtGrid(nx, ny, false)) held = true;
            if (!held) continue;
            Vector3 at = CellPosition(column, row);
            float d = (at.x - local.x) * (at.x - local.x) + (at.y - local.y) * (at.y - local.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = {column, row};
            }
        }
    }
    return best.first > 0 ? best : CellFromLocal(local);
}

void BubbleBoard::AddFlyingBubble(Bubble* root) {
    if (!root) return;
    if (GameplayController* controller = _gameplayController.get()) Remove(controller->_flyingBubbles, root);
    root->isMoving = false;
    root->gameObject()->tag = "bubble";
    if (GameObject* trail = root->MovingEffect.get()) Destroy(trail);
    root->MovingEffect.reset();
    Transform& t = root->transform();
    t.SetParent(&transform(), true);

    Vector3 step{root->velocity.x / 10, root->velocity.y / 10, 0};
    auto [column, row] = CellFromLocal(t.localPosition());
    const float half = Bubble::BUBBLE_RADIUS / 2;
    int steps = 0;
    while (GetBubbleAtGrid(column, row, true)) {
        if (++steps > kMaxBackTrackSteps || (step.x == 0 && step.y == 0)) {
            std::tie(column, row) = NearestFreeCell(t.localPosition());
            break;
        }
        // Back along the flight path, bouncing off the walls as the flight did.
        Vector3 at = t.position() - step;
        if (at.x <= GameplayController::LeftWall + half) {
            at.x = GameplayController::LeftWall + half;
            step.x = -step.x;
        } else if (at.x >= GameplayController::RightWall - half) {
            at.x = GameplayController::RightWall - half;
            step.x = -step.x;
        }
        t.setPosition(at);
        std::tie(column, row) = CellFromLocal(t.localPosition());
    }

    t.setLocalPosition(CellPosition(column, row));
    root->_positionX = column;
    root->_positionY = row;
    SetBubbleLinks(root);
    _bubbleList.insert(_bubbleList.begin(), Ref<Bubble>(root));
    EventLog::Record("attach " + std::to_string(root->ID) + " at " + CellText(column, row));
    // Transparent and coin bubbles under the landed bubble pop now.
    MeetAnyBubble(t.position(), true, nullptr);
    OnAttachmentCheck(root);
}

void BubbleBoard::OnAttachmentCheck(Bubble* root) {
    root->PlayHitAnim(root->transform().position());

    std::vector<Ref<Bubble>> around;
    GetConnectedBubble(root, around, 1, 1, 0);

    bool colourAround = std::any_of(around.begin(), around.end(),
                                    [](const Ref<Bubble>& b) { return b && Bubble::IsColour(b->ID); });
    if (!colourAround && root->ID != Bubble::BOMB_BUBBLE) {
        for (const Ref<Bubble>& entry : around) {
            Bubble* n = entry.get();
            if (!n) continue;
            if (n->ID == 15) {
                root->SuckIntoBlackHole({Random::Range(-3.f, 3.f), -5.f, 0.f});
                root->DisconnectBubble(false);
                Remove(_bubbleList, root);
                Transform* look = n->transform().childCount() > 0 ? n->transform().GetChild(0) : nullptr;
                Transform* figure = look && look->childCount() > 0 ? look->GetChild(0) : nullptr;
                if (auto* monster =
                        figure ? figure->gameObject()->GetComponent<SkeletonAnimation>() : nullptr) {
                    monster->SetAnimation(0, "state2", false);
                    monster->AddAnimation(0, "state1", true, 0);
                }
                EventLog::Record("swallowed by monster at " + CellText(n->_positionX, n->_positionY));
                if (GameplayController* controller = _gameplayController.get())
                    controller->ReduceShootTrigger();
                _lastFlyingBubble.reset();
                needUpdateBoard = true;
                return;
            }
            if (n->ID == 16) {
                if (GameplayController* controller = _gameplayController.get())
                    controller->ReduceShootTrigger();
                break;
            }
            if (n->ID == Bubble::BLACK_HOLE) {
                root->transform().SetParent(&n->transform(), true);
                root->SuckIntoSpiral();
                root->DisconnectBubble(false);
                Remove(_bubbleList, root);
                EventLog::Record("swallowed by black hole at " + CellText(n->_positionX, n->_positionY));
                _lastFlyingBubble.reset();
                needUpdateBoard = true;
                return;
            }
        }
    }

    bool act = true, spread = false;
    for (const Ref<Bubble>& entry : around) {
        Bubble* n = entry.get();
        if (!n) continue;
        if (Bubble::IsDragon(n->ID)) {
            ActiveDragon(n);
        } else if (Bubble::IsSpreading(n->ID)) {
            // Only the first spreading neighbour repaints; a colour shot is then not matched.
            if (!spread) {
                spread = true;
                ActiveSpreadingEffect(n);
                act = !Bubble::IsColour(root->ID);
            }
        } else if (n->isThundered && n->FrostedState == 0) {
            ActiveThunderEffect(n);
        }
    }
    _lastFlyingBubble = act ? Ref<Bubble>(root) : Ref<Bubble>();
    needUpdateBoard = true;
}
