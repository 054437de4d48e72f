// A shot meets the cluster on the puzzle board: the flight list, the shot's own object, and the
// look of what the rules (board/BoardRules.h) decide when it lands.
#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IBoardController.h"
#include "core/EventLog.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SkeletonAnimation.h"

namespace {
// Column first, then row, as in "3 -2".
std::string CellText(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
}  // namespace

// At most one shot lands per call, the first in flight order. The others are tested on a later
// call, against a cluster that already holds the one that landed.
void BubbleBoard::UpdateFlyingBubble() {
    IBoardController* controller = _gameplayController.get();
    if (!controller) return;
    // A copy: attaching takes the shot out of the controller's list.
    std::vector<Ref<Bubble>> shots = controller->_flyingBubbles;
    for (const Ref<Bubble>& entry : shots) {
        Bubble* shot = entry.get();
        if (!shot) continue;
        if (Rules::ShotLands(*this, shot->transform().position(), shot)) {
            AddFlyingBubble(shot);
            return;
        }
    }
}

// The rules are static templates that take the board as their first argument and call back into
// the methods further down for positions, sizes and effects.
bool BubbleBoard::MeetAnyBubble(Vector3 pos, bool transparentCheck, Bubble* root) {
    return Rules::MeetAnyBubble(*this, pos, transparentCheck, root);
}

void BubbleBoard::CollideKill(Bubble* b) { Rules::CollideKill(*this, b); }

std::pair<int, int> BubbleBoard::CellFromLocal(Vector3 local) const {
    return Rules::CellFromLocal(*this, local);
}

std::pair<int, int> BubbleBoard::NearestFreeCell(Vector3 local) const {
    return Rules::NearestFreeCell(*this, local);
}

void BubbleBoard::AddFlyingBubble(Bubble* root) {
    if (!root) return;
    // Taken off the flight list before attaching; left there, the shot would be tested for landing
    // again on the next frame.
    if (IBoardController* controller = _gameplayController.get())
        std::erase_if(controller->_flyingBubbles, [root](const Ref<Bubble>& r) { return r.get() == root; });
    root->isMoving = false;
    root->gameObject()->tag = "bubble";
    if (GameObject* trail = root->MovingEffect.get()) Destroy(trail);
    root->MovingEffect.reset();
    Transform& t = root->transform();
    // Keeps the world position, so the shot does not jump when it changes parent and SnapCell gets
    // the place where it really touched.
    t.SetParent(&transform(), true);
    const Rules::Snap snap = Rules::SnapCell(*this, t.position(), root->velocity);
    Rules::Attach(*this, root, snap.column, snap.row);
}

void BubbleBoard::OnAttachmentCheck(Bubble* root) { Rules::OnAttachmentCheck(*this, root); }

// ---- what the rules ask of the puzzle board ----

Vector3 BubbleBoard::WorldPosition(const Bubble* b) const { return b->transform().position(); }
void BubbleBoard::SetWorldPosition(Bubble* b, Vector3 world) { b->transform().setPosition(world); }
// Gives the coordinates CellPosition works in, which CellFromLocal and NearestFreeCell expect.
Vector3 BubbleBoard::ToLocal(Vector3 world) const { return transform().InverseTransformPoint(world); }
// Row 0 has local height 0, so the root's height is the top row's, and it changes as the board
// scrolls.
float BubbleBoard::TopY() const { return transform().position().y; }
float BubbleBoard::LeftWall() const { return playField.LeftWall; }
float BubbleBoard::RightWall() const { return playField.RightWall; }
// This is the distance between neighbouring centres in a row, as CellPosition uses it; contact has
// its own value in CollideRadius.
float BubbleBoard::Radius() const { return playField.BUBBLE_RADIUS; }
float BubbleBoard::CollideRadius() const { return playField.BUBBLE_COLLIDE_RADIUS; }

// Changes neither links nor the cell index. A bubble that is already indexed must go through
// IndexRemove first, since that searches the cell stored here.
void BubbleBoard::PlaceInCell(Bubble* b, int x, int y) {
    b->transform().setLocalPosition(CellPosition(x, y));
    b->_positionX = x;
    b->_positionY = y;
}

void BubbleBoard::OnAttached(Bubble* root) {
    EventLog::Record("attach " + std::to_string(root->ID) + " at " +
                     CellText(root->_positionX, root->_positionY));
}

void BubbleBoard::OnPassedThrough(Bubble* b) {
    EventLog::Record("pop " + std::to_string(b->ID) + " at " + CellText(b->_positionX, b->_positionY) +
                     " passed");
    // Run by the board and not by the bubble, whose own sequences moveTo replaces. The record is
    // written first because the pop ends by resetting the bubble's kind and cell.
    StartSequence(b->kill());
}

// The ripple starts from where the bubble stands when this is called.
void BubbleBoard::OnLanded(Bubble* root) { root->PlayHitAnim(root->transform().position()); }

void BubbleBoard::OnSwallowedByMonster(Bubble* root, Bubble* monster) {
    root->SuckIntoBlackHole({Random::Range(-3.f, 3.f), -5.f, 0.f});
    // The skeleton is looked for on the first child of the monster's first child. If either level
    // or the component is absent, the swallow goes on without the animation.
    Transform* look = monster->transform().childCount() > 0 ? monster->transform().GetChild(0) : nullptr;
    Transform* figure = look && look->childCount() > 0 ? look->GetChild(0) : nullptr;
    if (auto* skeleton = figure ? figure->gameObject()->GetComponent<SkeletonAnimation>() : nullptr) {
        // Plays "state2" once, then queues "state1" on the same track as a loop.
        skeleton->SetAnimation(0, "state2", false);
        skeleton->AddAnimation(0, "state1", true, 0);
    }
    EventLog::Record("swallowed by monster at " + CellText(monster->_positionX, monster->_positionY));
}

void BubbleBoard::OnSwallowedByBlackHole(Bubble* root, Bubble* hole) {
    // Parented first, because SuckIntoSpiral is given no target and relies on the hole the bubble
    // hangs under.
    root->transform().SetParent(&hole->transform(), true);
    root->SuckIntoSpiral();
    EventLog::Record("swallowed by black hole at " + CellText(hole->_positionX, hole->_positionY));
}

void BubbleBoard::ReduceShootTrigger() {
    if (IBoardController* controller = _gameplayController.get()) controller->ReduceShootTrigger();
}
