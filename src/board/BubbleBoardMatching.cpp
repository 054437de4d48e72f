// Matching, popping and dropping on the puzzle board: what a landed shot sets off, handing the
// popped and loose bubbles to the gameplay controller, and the win/lose check.
#include <algorithm>
#include <cstdlib>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "data/GameManager.h"
#include "gameplay/GameplayController.h"
#include "gameplay/GameplaySound.h"
#include "platform/Random.h"

namespace {

constexpr int kMinimumGroup = 3;
constexpr int kNormalListReach = 91;
constexpr int kColourDraws = 51;

// Each walk over links marks what it has seen with a stamp of its own, so membership tests
// cost nothing and need no allocation on a full board.
unsigned NewWalkStamp() {
    static unsigned stamp = 0;
    if (++stamp == 0) ++stamp;  // 0 is what a fresh bubble carries
    return stamp;
}

bool Contains(const std::vector<Ref<Bubble>>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

void AppendUnique(std::vector<Ref<Bubble>>& list, Bubble* b) {
    if (!Contains(list, b)) list.push_back(b);
}

// Takes b out of the list; false when it was not there.
bool TakeOut(std::vector<Ref<Bubble>>& list, const Bubble* b) {
    auto found = std::find(list.begin(), list.end(), b);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

int ComboCount() { return GameManager::currentInstance ? GameManager::currentInstance->ComboCount : 0; }

// The walk behind GetConnectedBubble; everything in the container carries the stamp.
void Connect(Bubble* bubble, std::vector<Ref<Bubble>>& container, unsigned stamp, int times, int condition) {
    if (times == 0) return;
    for (size_t i = 0; i < bubble->linkedBubbles.size(); ++i) {
        Bubble* n = bubble->linkedBubbles[i].get();
        if (!n) continue;
        bool admitted = condition == 1 || (condition == 0 && n->ID == bubble->ID && n->FrostedState == 0);
        if (!admitted || n->walkMark == stamp) continue;
        if (Bubble* r = bubble->rootDelay.get()) {
            n->dieDelayCount =
                std::abs(r->_positionX - n->_positionX) + std::abs(r->_positionY - n->_positionY);
            n->rootDelay = r;
        } else {
            n->rootDelay = n;
            n->dieDelayCount = 0;
        }
        container.push_back(n);
        n->walkMark = stamp;
        Connect(n, container, stamp, times - 1, condition);
    }
}

}  // namespace

void BubbleBoard::GetConnectedBubble(Bubble* bubble, std::vector<Ref<Bubble>>& container, int times,
                                     int condition, int counter) {
    (void)counter;
    if (!bubble || times == 0) return;
    const unsigned stamp = NewWalkStamp();
    for (const Ref<Bubble>& entry : container)
        if (Bubble* b = entry.get()) b->walkMark = stamp;
    Connect(bubble, container, stamp, times, condition);
}

void BubbleBoard::UpdateProcessList() {
    GameplayController* controller = _gameplayController.get();
    // A matched group goes to the pop queue once each; a thunder bubble in it fires its row.
    auto QueueGroup = [this] {
        std::vector<Ref<Bubble>> group = _connectedList;
        for (const Ref<Bubble>& entry : group) {
            Bubble* b = entry.get();
            if (!b) continue;
            if (b->isThundered) ActiveThunderEffect(b);
            AppendUnique(_nextProcessList, b);
        }
    };

    // Phase 1: the landed shot.
    if (Bubble* s = _lastFlyingBubble.get()) {
        if (Bubble::IsColour(s->ID)) {
            _connectedList.clear();
            s->dieDelayCount = 0;
            s->rootDelay = s;
            _connectedList.push_back(s);
            GetConnectedBubble(s, _connectedList, -1, 0, 0);
            if (int(_connectedList.size()) < kMinimumGroup) {
                if (controller) controller->SetComboCount(0);
            } else {
                if (controller) controller->SetComboCount(ComboCount() + 1);
                QueueGroup();
            }
            _connectedList.clear();
            _lastFlyingBubble.reset();
        } else if (s->ID == Bubble::BOMB_BUBBLE) {
            _connectedList.clear();
            s->dieDelayCount = 0;
            s->rootDelay = s;
            _connectedList.push_back(s);
            GetConnectedBubble(s, _connectedList, 2, 1, 0);
            if (controller) controller->SetComboCount(ComboCount() + 1);
            std::vector<Ref<Bubble>> blast = _connectedList;
            for (const Ref<Bubble>& entry : blast) {
                Bubble* b = entry.get();
                if (!b) continue;
                if (Bubble::IsDragon(b->ID))
                    ActiveDragon(b);
                else if (b->isThundered)
                    ActiveThunderEffect(b);  // fires at once, ice or not
                else if (b->ID == 14)
                    continue;  // the blast passes over this locker
                else
                    _nextProcessList.push_back(b);
            }
            _nextProcessList.push_back(s);
            _connectedList.clear();
            _lastFlyingBubble.reset();
            GameplaySound::Play(GameplaySound::sfxBomb);
            needUpdateBoard = true;
        } else if (s->ID == Bubble::WILD_BUBBLE) {
            std::vector<Ref<Bubble>> around = s->linkedBubbles;
            for (const Ref<Bubble>& link : around) {
                Bubble* n = link.get();
                if (!n || !Bubble::IsColour(n->ID) || Contains(_nextProcessList, n)) continue;
                _connectedList.clear();
                n->dieDelayCount = 0;
                GetConnectedBubble(n, _connectedList, -1, 0, 0);
                // n is reached back through its partners, so 2 here is a pair plus the wild bubble.
                if (_connectedList.size() < 2) continue;
                QueueGroup();
            }
            _connectedList.clear();
            s->dieDelayCount = 1;
            s->rootDelay = s;
            _nextProcessList.push_back(s);
            _lastFlyingBubble.reset();
            needUpdateBoard = true;
        } else {
            // Any other kind that lands only waits for the drop check.
            _lastFlyingBubble.reset();
        }
    }

    // Phase 2: the pop queue. A bubble leaves the board list and is handed over exactly once,
    // frozen or not; a second entry for it (the bomb queues itself twice) is passed over, so its
    // neighbours thaw only once.
    std::vector<Ref<Bubble>> batch;
    batch.swap(_nextProcessList);
    const unsigned listed = NewWalkStamp();
    for (const Ref<Bubble>& entry : _bubbleList)
        if (Bubble* b = entry.get()) b->walkMark = listed;
    for (const Ref<Bubble>& entry : batch) {
        Bubble* b = entry.get();
        if (!b || b->KillID != 0) continue;
        if (!TakeOut(_bubbleList, b)) {
            // Dropped with everything else when an earlier dragon of this batch was the last
            // one needed: a freed dragon still counts.
            if (b->walkMark == listed && Bubble::IsDragon(b->ID) && controller)
                controller->IncreaseResource();
            b->walkMark = 0;
            continue;
        }
        b->walkMark = 0;
        if (Bubble::IsDragon(b->ID) && controller) controller->IncreaseResource();
        b->DisconnectBubble(true);
        if (controller) controller->AddBubbleToKillList(b);
    }
    if (!batch.empty()) {
        needUpdateDrop = true;
        needUpdateBoard = true;
    }

    // Phase 3: whatever no chain of links joins to row 0 falls.
    if (needUpdateDrop) {
        needUpdateDrop = false;
        std::vector<Ref<Bubble>> hanging;
        const unsigned held = NewWalkStamp();
        for (size_t i = 0; i < _bubbleList.size(); ++i) {
            Bubble* t = _bubbleList[i].get();
            if (!t || t->_positionY != 0) continue;
            if (t->walkMark != held) {
                t->walkMark = held;
                hanging.push_back(t);
            }
            Connect(t, hanging, held, -1, 1);
        }
        // The loose bubbles leave the list together, which keeps the rest in its order.
        std::vector<Ref<Bubble>> loose;
        std::erase_if(_bubbleList, [&loose, held](const Ref<Bubble>& entry) {
            Bubble* b = entry.get();
            if (!b) return true;
            if (b->walkMark == held) return false;
            loose.push_back(entry);
            return true;
        });
        for (const Ref<Bubble>& entry : loose) {
            Bubble* b = entry.get();
            if (!b) continue;
            if (Bubble::IsDragon(b->ID) && controller) controller->IncreaseResource();
            b->DisconnectBubble(false);
            if (controller) controller->AddBubbleToDropList(b);
        }
        if (controller) controller->needUpdateBullet = true;
    }
}

void BubbleBoard::UpdateWinLose() {
    GameplayController* controller = _gameplayController.get();
    if (!controller) return;
    // Entries whose object is gone are not bubbles on the board.
    bool empty =
        std::none_of(_bubbleList.begin(), _bubbleList.end(), [](const Ref<Bubble>& b) { return bool(b); });
    if (empty)
        controller->AnnounceVictory();
    else if (!controller->HasAnyChance())
        controller->AnnounceDefeated();
}

std::vector<Bubble*> BubbleBoard::getNormalList() const {
    std::vector<Bubble*> normal;
    int looked = 0;
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend() && looked < kNormalListReach;
         ++it, ++looked) {
        Bubble* b = it->get();
        if (b && Bubble::IsColour(b->ID) && b->special == 0) normal.push_back(b);
    }
    return normal;
}

int BubbleBoard::GetRandomColor() {
    std::vector<Bubble*> normal = getNormalList();
    if (normal.empty()) return 1;
    for (int draw = 0; draw < kColourDraws; ++draw) {
        Bubble* b = normal[size_t(Random::Range(0, int(normal.size())))];
        if (b && Bubble::IsColour(b->ID)) return b->ID;
    }
    return 1;
}

void BubbleBoard::DropEveryThing() {
    GameplayController* controller = _gameplayController.get();
    std::vector<Ref<Bubble>> everything;
    everything.swap(_bubbleList);
    for (const Ref<Bubble>& entry : everything) {
        Bubble* b = entry.get();
        // A bubble whose pop or fall has begun is already handed over; it only leaves the list.
        if (!b || b->markedToKill) continue;
        b->DisconnectBubble(false);
        if (controller) controller->AddBubbleToDropList(b);
    }
}
