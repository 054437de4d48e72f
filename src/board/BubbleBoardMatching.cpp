// Matching, popping and dropping on the puzzle board: the rules (board/BoardRules.h) decide; the
// board hands the popped and loose bubbles to the gameplay controller.
#include <algorithm>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/IBoardController.h"
#include "core/GameplaySound.h"
#include "data/GameManager.h"
#include "platform/Random.h"

namespace {
// Counts the entries getNormalList looks at, not those it accepts: nulls, special kinds and iced
// bubbles use up the reach as well.
constexpr int kNormalListReach = 91;
constexpr int kColourDraws = 51;
}  // namespace

// The counter argument has no effect on the result. Matches are delivered through container, which
// the caller owns.
void BubbleBoard::GetConnectedBubble(Bubble* bubble, std::vector<Ref<Bubble>>& container, int times,
                                     int condition, int counter) {
    (void)counter;
    Rules::GetConnectedBubble(*this, bubble, container, times, condition);
}

void BubbleBoard::UpdateProcessList() { Rules::UpdateProcessList(*this); }

void BubbleBoard::UpdateWinLose() {
    // Victory and defeat are announced through the controller, so without one the check is
    // skipped.
    if (!_gameplayController) return;
    Rules::UpdateWinLose(*this);
}

// Walks the list from its back, the end opposite to where InsertFront adds. A colour bubble with a
// non-zero special, such as one under ice, is left out.
std::vector<Bubble*> BubbleBoard::getNormalList() const {
    std::vector<Bubble*> normal;
    int looked = 0;
    for (auto it = _bubbleList.rbegin(); it != _bubbleList.rend() && looked < kNormalListReach;
         ++it, ++looked) {
        Bubble* b = it->get();
        if (b && BubbleKinds::IsColour(b->ID) && b->special == 0) normal.push_back(b);
    }
    return normal;
}

// Entries are drawn, not colours, so a colour's chance follows its share of the list: with six
// bubbles of colour 2 and two of colour 5, colour 2 comes up three times in four. The list holds
// colour bubbles already, so the first draw normally answers; the bound and the final 1 are
// backstops.
int BubbleBoard::GetRandomColor() {
    std::vector<Bubble*> normal = getNormalList();
    if (normal.empty()) return 1;
    for (int draw = 0; draw < kColourDraws; ++draw) {
        Bubble* b = normal[size_t(Random::Range(0, int(normal.size())))];
        if (b && BubbleKinds::IsColour(b->ID)) return b->ID;
    }
    return 1;
}

void BubbleBoard::DropEveryThing() {
    IBoardController* controller = _gameplayController.get();
    std::vector<Ref<Bubble>> everything;
    // The board's list is emptied before any bubble is handed over, so whatever the controller
    // does in response sees an empty board and cannot disturb this loop.
    everything.swap(_bubbleList);
    for (Cell& cell : cells_) cell.clear();
    indexed_ = awaitingCompaction_ = 0;
    indexEpoch_ = 0;  // the next lookup indexes the (empty) list afresh
    // Candidates left from an earlier pop would name bubbles that have just left the board.
    dropCandidates.clear();
    for (const Ref<Bubble>& entry : everything) {
        Bubble* b = entry.get();
        // A bubble whose pop or fall has begun is already handed over; it only leaves the list.
        if (!b || b->markedToKill || b->offList) continue;
        // The links are cut before the hand-over, so a falling bubble no longer counts as a
        // neighbour.
        b->DisconnectBubble(false);
        if (controller) controller->AddBubbleToDropList(b);
    }
}

// ---- the board list ----

void BubbleBoard::InsertFront(Bubble* b) {
    // Index and list must both learn of a new bubble; RemoveFromList undoes both.
    IndexAdd(b, true);
    _bubbleList.insert(_bubbleList.begin(), Ref<Bubble>(b));
}

void BubbleBoard::RemoveFromList(Bubble* b) {
    if (OnBoard(b)) IndexRemove(b);
    const size_t before = _bubbleList.size();
    std::erase_if(_bubbleList, [b](const Ref<Bubble>& r) { return r.get() == b; });
    // The count tracks taken-out entries that still sit in the list, so it drops only if an entry
    // really left. With two waiting, removing one leaves 1; repeating the call erases nothing and
    // leaves 1.
    if (b->offList && _bubbleList.size() < before && awaitingCompaction_ > 0) --awaitingCompaction_;
}

// Removal in two stages: the bubble leaves the index at once, but its list entry stays, flagged
// offList, until a later pass erases it. Many removals then cost one pass over the list. A bubble
// not on the board is refused, which keeps the count right.
bool BubbleBoard::TakeOut(Bubble* b) {
    if (!OnBoard(b)) return false;
    IndexRemove(b);
    b->offList = true;
    ++awaitingCompaction_;
    return true;
}

void BubbleBoard::CompactList() {
    if (awaitingCompaction_ == 0) return;
    // One pass keeps the rest in its order.
    std::erase_if(_bubbleList, [](const Ref<Bubble>& entry) {
        Bubble* b = entry.get();
        return !b || b->offList;
    });
    awaitingCompaction_ = 0;
}

// Anything whose walkMark differs from stamp was not reached by the walk and is loose. The caller
// must therefore have finished marking with this same stamp, or attached bubbles would be taken
// out too.
std::vector<Bubble*> BubbleBoard::TakeOutUnmarked(unsigned stamp) {
    // The loose bubbles leave the list together, which keeps the rest in its order.
    std::vector<Bubble*> loose;
    std::erase_if(_bubbleList, [&loose, stamp](const Ref<Bubble>& entry) {
        Bubble* b = entry.get();
        // Entries taken out earlier are erased here but not returned, since they have been dealt
        // with already.
        if (!b || b->offList) return true;
        if (b->walkMark == stamp) return false;
        loose.push_back(b);
        return true;
    });
    for (Bubble* b : loose) IndexRemove(b);
    awaitingCompaction_ = 0;
    return loose;
}

// Does for a known set what TakeOutUnmarked does for a whole-board walk. The pass recognises its
// bubbles by offList alone, so the result relies on no taken-out entry still waiting when the call
// starts.
std::vector<Bubble*> BubbleBoard::TakeOutLoose(const std::vector<Bubble*>& loose) {
    if (loose.empty()) return {};
    for (Bubble* b : loose) TakeOut(b);
    // In list order, as the walk over the whole board would hand them over.
    std::vector<Bubble*> ordered;
    ordered.reserve(loose.size());
    std::erase_if(_bubbleList, [&ordered](const Ref<Bubble>& entry) {
        Bubble* b = entry.get();
        if (!b) return true;
        if (!b->offList) return false;
        ordered.push_back(b);
        return true;
    });
    awaitingCompaction_ = 0;
    return ordered;
}

void BubbleBoard::DisconnectBubble(Bubble* b, bool isKilled) { b->DisconnectBubble(isKilled); }

// ---- what the controller hears ----

void BubbleBoard::OnBomb(Bubble*) { GameplaySound::Play(GameplaySound::sfxBomb); }

void BubbleBoard::IncreaseResource() {
    if (IBoardController* controller = _gameplayController.get()) controller->IncreaseResource();
}

void BubbleBoard::SetComboCount(int count) {
    if (IBoardController* controller = _gameplayController.get()) controller->SetComboCount(count);
}

// Read from the game manager, although SetComboCount goes through the controller; without a
// manager the combo is 0.
int BubbleBoard::ComboCount() const {
    return GameManager::currentInstance ? GameManager::currentInstance->ComboCount : 0;
}

void BubbleBoard::AddBubbleToKillList(Bubble* b) {
    if (IBoardController* controller = _gameplayController.get()) controller->AddBubbleToKillList(b);
}

void BubbleBoard::AddBubbleToDropList(Bubble* b) {
    if (IBoardController* controller = _gameplayController.get()) controller->AddBubbleToDropList(b);
}

void BubbleBoard::OnDropCheckDone() {
    if (IBoardController* controller = _gameplayController.get()) controller->needUpdateBullet = true;
}

// A board without a controller counts as still having a chance, so it is not judged out of moves.
bool BubbleBoard::HasAnyChance() {
    IBoardController* controller = _gameplayController.get();
    return !controller || controller->HasAnyChance();
}

void BubbleBoard::AnnounceVictory() {
    if (IBoardController* controller = _gameplayController.get()) controller->AnnounceVictory();
}

void BubbleBoard::AnnounceDefeated() {
    if (IBoardController* controller = _gameplayController.get()) controller->AnnounceDefeated();
}
