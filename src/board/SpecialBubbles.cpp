// The board effects of special bubbles that belong to no single event: the thunder row, freeing
// a dragon bubble and the spreading repaint. The rules (board/BoardRules.h) queue the pops and
// choose the colours; here is how they look and sound.
#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "core/GameplaySound.h"
#include "core/MovingQueue.h"
#include "platform/GameObject.h"

namespace {
constexpr int kGlidingDragon = 21;
constexpr float kDragonGlideY = -2.0f;
constexpr float kDragonGlideSeconds = 1.0f;
}  // namespace

void BubbleBoard::ActiveThunderEffect(Bubble* root) { Rules::ActiveThunderEffect(*this, root); }
void BubbleBoard::ActiveDragon(Bubble* dBubble) { Rules::ActiveDragon(*this, dBubble); }
void BubbleBoard::ActiveSpreadingEffect(Bubble* bb) { Rules::ActiveSpreadingEffect(*this, bb); }

void BubbleBoard::OnThunder(Bubble*) { GameplaySound::Play(GameplaySound::sfxThunder); }

void BubbleBoard::OnDragonFreed(Bubble* dragon) {
    if (dragon->ID != kGlidingDragon) return;
    if (MovingQueue* queue = dragon->movingQueue.get()) {
        Vector3 at = dragon->transform().position();
        queue->moveTo({at.x, kDragonGlideY, at.z}, kDragonGlideSeconds, Vector3{}, {}, 0);
    }
}

void BubbleBoard::Repaint(Bubble* b, int id, int specialCode) { b->SetBubbleColor(id, specialCode, false); }
