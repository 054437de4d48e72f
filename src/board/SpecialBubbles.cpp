// The board effects of special bubbles that belong to no single event: the thunder row, freeing
// a dragon bubble and the spreading repaint. They only queue pops or repaint; the next
// processing step does the popping.
#include <algorithm>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "gameplay/GameplaySound.h"
#include "gameplay/MovingQueue.h"

namespace {
constexpr int kGlidingDragon = 21;
constexpr float kDragonGlideY = -2.0f;
constexpr float kDragonGlideSeconds = 1.0f;

void QueueOnce(std::vector<Ref<Bubble>>& queue, Bubble* b) {
    if (std::find(queue.begin(), queue.end(), b) == queue.end()) queue.push_back(b);
}
}  // namespace

void BubbleBoard::ActiveThunderEffect(Bubble* root) {
    if (!root) return;
    GameplaySound::Play(GameplaySound::sfxThunder);
    const int row = root->_positionY;
    for (const Ref<Bubble>& entry : _bubbleList) {
        Bubble* b = entry.get();
        if (!b || b->_positionY != row) continue;
        // The row sweeps from the left: columns 1, 2-3, 4-5, ... one delay step apart.
        b->dieDelayCount = b->_positionX / 2;
        QueueOnce(_nextProcessList, b);
    }
}

void BubbleBoard::ActiveDragon(Bubble* dBubble) {
    if (!dBubble) return;
    QueueOnce(_nextProcessList, dBubble);
    if (dBubble->ID != kGlidingDragon) return;
    if (MovingQueue* queue = dBubble->movingQueue.get()) {
        Vector3 at = dBubble->transform().position();
        queue->moveTo({at.x, kDragonGlideY, at.z}, kDragonGlideSeconds, Vector3{}, {}, 0);
    }
}

void BubbleBoard::ActiveSpreadingEffect(Bubble* bb) {
    if (!bb || !Bubble::IsSpreading(bb->ID)) return;
    const int colour = bb->ID - 6;
    std::vector<Ref<Bubble>> around;
    GetConnectedBubble(bb, around, 2, 1, 0);
    for (const Ref<Bubble>& entry : around) {
        Bubble* b = entry.get();
        // The walk reaches bb itself back through its neighbours; it is rebuilt last.
        if (!b || b == bb || !Bubble::IsColour(b->ID)) continue;
        if (b->special == 0 && b->FrostedState > 0) {
            // Coloured by a thaw, it still has ice and keeps out of groups: show that ice again.
            b->SetBubbleColor(colour, b->FrostedState, false);
            b->special = 0;
        } else {
            b->SetBubbleColor(colour, b->special, false);
        }
    }
    bb->SetBubbleColor(colour, 0, false);
}
