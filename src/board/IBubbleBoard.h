#pragma once
#include <vector>

#include "core/PlayField.h"
#include "data/GameSession.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"

class Bubble;
class MapData;

// The board as the gameplay controller sees it, for both modes. The base does nothing; a board
// overrides what it supports. The order of the operations is fixed.
class IBubbleBoard : public Component {
  public:
    // The play field of the game the board is in, handed over by that game before InitBubbleBoard
    // and again when it changes; a board outside a game keeps the default field.
    PlayField playField;
    // The session of that game, handed over with the field: the puzzle board plays its record.
    // An endless board's game moves the level on in place and hands the session over again.
    GameSession session;

    virtual bool isDoneLoading() { return false; }
    // The level being played; null when there is none.
    virtual MapData* getMapData() { return nullptr; }
    // The board list itself (not a copy); null when there is none.
    virtual std::vector<Ref<Bubble>>* getBubbleList() { return nullptr; }
    virtual void InitBubbleBoard() {}
    virtual void increaseBubbleType() {}
    virtual void AddFlyingBubble(Bubble* root) { (void)root; }
    virtual void ResetBoardPosition() {}
    virtual int GetRandomColor() { return 0; }
    virtual void DropEveryThing() {}
    virtual bool MeetAnyBubble(Vector3 pos, bool transparentCheck, Bubble* root) {
        (void)pos, (void)transparentCheck, (void)root;
        return false;
    }
};
