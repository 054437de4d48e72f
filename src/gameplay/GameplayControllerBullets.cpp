// The launcher: making, loading, recolouring and swapping bullets, and moving shots in flight.
#include <algorithm>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "core/EventLog.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"

namespace {
// A missing slot object gives the world origin, so callers can use the result without a check.
Vector3 WorldOf(const Ref<GameObject>& slot) { return slot ? slot->transform().position() : Vector3{}; }
bool IsSpecialBullet(const Bubble* b) { return BubbleKinds::IsSpecialShot(b->ID); }
}  // namespace

// Fills the waiting slot. An id of 0 lets the board pick the colour; any other id is used as it
// is. The early returns leave the shot count alone, and a colour of -1 also empties the slot.
void GameplayController::CreateBubbleBullet(int id) {
    GameManager* game = GameState::record();
    if (!game || !GameRules::ShotAvailable(*game)) return;
    int colour = _bubbleBoard ? _bubbleBoard->GetRandomColor() : -1;
    if (id != 0) colour = id;
    if (colour == -1) {
        _waitingBubble.reset();
        return;
    }
    Vector3 slot = WorldOf(WaitingPosition);
    // Spawned 0.3 below the slot, so that the 0.25 s move further down brings it up into place.
    GameObject* object =
        ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME).Spawn(BubblePrefab, slot + Vector3{0, -0.3f, 0});
    Bubble* bullet = object ? object->GetComponent<Bubble>() : nullptr;
    if (!bullet) {
        Debug::LogError("The bubble template carries no bubble");
        return;
    }
    object->transform().setLocalScale({playField.BUBBLE_SCALE, playField.BUBBLE_SCALE, 1});
    _waitingBubble = bullet;
    bullet->MotionDelegate([this](Vector3 position, Bubble* b) { return onBubbleMove(position, b); });
    bullet->SetBubbleColor(colour, 0, false);
    object->tag = "flyingbubble";
    // TouchEnded and ShootBubble refuse a loaded bullet while this is set.
    bullet->isMoving = true;
    bullet->moveTo(slot, 0.25f, Vector3{});
    StartSequence(wait());
    // A shot is counted when its bullet is made, not when it is thrown; StartVictorySequence gives
    // it back for a bullet still in the launcher.
    GameRules::UseShot(*game);
}

// The delay matches the 0.25 s move in CreateBubbleBullet. The slot is tested only afterwards, as
// it may have been emptied or refilled meanwhile.
Sequence GameplayController::wait() {
    co_await Wait(0.25);
    if (_waitingBubble && _waitingBubble->ShowingPart)
        _waitingBubble->ShowingPart->transform().setLocalScale({1, 1, 1});
}

void GameplayController::LoadBubbleBullet() {
    if (!_waitingBubble) return;
    _loadedBubble = _waitingBubble;
    _loadedBubble->moveTo(WorldOf(LoadedPosition), 0.3f, {0, 2.5f, 0});
    // Emptied before the refill: with no shots left CreateBubbleBullet returns early, and both
    // slots would otherwise hold the same bubble.
    _waitingBubble.reset();
    CreateBubbleBullet(0);
    if (_shootArrow && _loadedBubble) _shootArrow->UpdateDotColor(_loadedBubble->ID);
}

// Keeps a bullet whose ID is still on the board. With IDs 1 and 3 there, a 3 stays and a 2 gets a
// new colour; special shots are left as they are.
void GameplayController::RecolourToBoard(Bubble* bullet) {
    if (!bullet || IsSpecialBullet(bullet) || !_bubbleBoard) return;
    auto* list = _bubbleBoard->getBubbleList();
    if (!list) return;
    bool onBoard = std::any_of(list->begin(), list->end(),
                               [bullet](const Ref<Bubble>& b) { return b && b->ID == bullet->ID; });
    if (!onBoard) bullet->SetBubbleColor(_bubbleBoard->GetRandomColor(), 0, false);
}

void GameplayController::UpdateBulletBubbles() {
    auto* list = _bubbleBoard ? _bubbleBoard->getBubbleList() : nullptr;
    if (!list || list->empty()) return;
    RecolourToBoard(_waitingBubble.get());
    if (!_loadedBubble) return;
    RecolourToBoard(_loadedBubble.get());
    // Reached only with bubbles on the board and a loaded bullet; until then the flag stays set.
    needUpdateBullet = false;
    if (_shootArrow) _shootArrow->UpdateDotColor(_loadedBubble->ID);
}

// The slots trade references at once and the bubbles then glide for 0.2 s. TouchBegan sets
// bubbleSwapping beforehand, which blocks another swap and turns a release into a cancelled aim
// until the glide ends.
Sequence GameplayController::SwappingBubble() {
    std::swap(_loadedBubble, _waitingBubble);
    if (_waitingBubble) _waitingBubble->moveTo(WorldOf(WaitingPosition), 0.2f, {0, 2, 0});
    if (_loadedBubble) {
        _loadedBubble->moveTo(WorldOf(LoadedPosition), 0.2f, {0, -2, 0});
        if (_shootArrow) _shootArrow->UpdateDotColor(_loadedBubble->ID);
    }
    co_await Wait(0.2);
    bubbleSwapping = false;
}

void GameplayController::UpdateFlyingBubbles() {
    std::erase_if(_flyingBubbles, [](const Ref<Bubble>& b) { return !b; });
    // A shot may leave the list during the pass (below the bottom wall); walk a copy.
    std::vector<Ref<Bubble>> shots = _flyingBubbles;
    for (auto& shot : shots)
        if (shot) shot->UpdateMove();
}

// The sides are tested before top and bottom, so a shot past both the left wall and the top gives
// 1. With a BUBBLE_RADIUS of 0.4 and LeftWall at -3, the left limit is -2.8.
int GameplayController::onBubbleMove(Vector3 position, Bubble* b) {
    const float half = playField.BUBBLE_RADIUS / 2;
    if (position.x < playField.LeftWall + half) return 1;
    if (position.x > playField.RightWall - half) return 2;
    if (position.y > playField.TopWall - half) return 3;
    if (position.y < playField.BotWall + half) {
        std::erase_if(_flyingBubbles, [b](const Ref<Bubble>& r) { return r.get() == b; });
        EventLog::Record("shot left the field");
        return 4;
    }
    return 0;
}
