#include "gameplay/AutoPlayer.h"

#include <cmath>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "gameplay/GameplayController.h"
#include "platform/Random.h"

Vector3 AutoPlayer::ChooseAim() const {
    GameplayController* g = game.get();
    Vector3 from = g->LoadedPosition ? g->LoadedPosition->transform().position() : Vector3{};
    Vector3 up = from + Vector3{0, 2, 0};
    Bubble* bullet = g->_loadedBubble.get();
    auto* list = g->_bubbleBoard ? g->_bubbleBoard->getBubbleList() : nullptr;
    if (!bullet || !list) return up;
    bool anyColour = bullet->ID == 26 || bullet->ID == 27;
    Bubble* best = nullptr;
    float bestY = 0;
    for (const Ref<Bubble>& entry : *list) {
        Bubble* b = entry.get();
        if (!b || (!anyColour && b->ID != bullet->ID)) continue;
        Vector3 at = b->transform().position();
        // Nearly level aims would leave the touch area; a little noise varies equal choices.
        if (at.y - from.y < 0.5f * std::fabs(at.x - from.x)) continue;
        float y = at.y + Random::Range(0.f, 0.05f);
        if (!best || y < bestY) {
            best = b;
            bestY = y;
        }
    }
    if (!best) return up;
    Vector3 d = best->transform().position() - from;
    d.z = 0;
    return from + d.normalized() * 2.f;
}

void AutoPlayer::Update() {
    GameplayController* g = game.get();
    if (!g || !g->gameStarted || g->gameEnded || g->gamePaused) {
        pressing_ = false;
        return;
    }
    if (pressing_) {
        g->TouchEnded(aim_);
        pressing_ = false;
        return;
    }
    Bubble* bullet = g->_loadedBubble.get();
    if (!bullet || bullet->isMoving || g->shootDelay > 0 || !g->_flyingBubbles.empty() || g->bubbleSwapping)
        return;
    aim_ = ChooseAim();
    g->TouchBegan(aim_);
    pressing_ = g->_usingArrow;
}
