// A resize is a new screen shape: the play field follows it as it follows the starting shape.
#include <algorithm>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "gameplay/GameplayController.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace {
void Rescale(Bubble* bubble, const PlayField& field) {
    if (bubble) bubble->transform().setLocalScale({field.BUBBLE_SCALE, field.BUBBLE_SCALE, 1});
}
}  // namespace

void GameplayController::FollowScreenShape() {
    if (Screen::width == playFieldWidth_ && Screen::height == playFieldHeight_) return;
    if (Screen::width <= 0 || Screen::height <= 0) return;
    const float oldR = playField.BUBBLE_RADIUS, oldLeft = playField.LeftWall;
    SetupPlayField();
    const float R = playField.BUBBLE_RADIUS;

    if (auto* board = dynamic_cast<BubbleBoard*>(_bubbleBoard.get())) {
        // The board keeps its place against the left wall, counted in bubble sizes, and its top
        // row's height; its cells take the new spacing.
        Transform& root = board->transform();
        Vector3 at = root.position();
        const float fromWall = oldR > 0 ? (at.x - (oldLeft - 0.05f)) / oldR : -0.5f;
        at.x = playField.LeftWall - 0.05f + fromWall * R;
        root.setPosition(at);
        for (const Ref<Bubble>& entry : board->_bubbleList) {
            Bubble* bubble = entry.get();
            if (!bubble) continue;
            bubble->transform().setLocalPosition(board->CellPosition(bubble->_positionX, bubble->_positionY));
            Rescale(bubble, playField);
        }
        // The scroll target depends on the spacing: let the board find it again.
        board->needUpdateMoving = true;
    }
    Rescale(_loadedBubble.get(), playField);
    Rescale(_waitingBubble.get(), playField);
    for (const Ref<Bubble>& entry : _flyingBubbles) {
        Bubble* shot = entry.get();
        if (!shot) continue;
        Rescale(shot, playField);
        Vector3 p = shot->transform().position();
        p.x = std::clamp(p.x, playField.LeftWall + R / 2, playField.RightWall - R / 2);
        shot->transform().setPosition(p);
    }
    needUpdateArrowPosition = true;
}
