#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class GameObject;

// Fills the map's level buttons in level order when the map opens, a few per frame, and
// tells the map controller when all of them are ready.
class BranchPairSetup : public Component {
  public:
    // How many buttons are filled so far.
    int BtnCounter = 0;

    // The level buttons, in level order (set by the scene).
    std::vector<Ref<GameObject>> ButtonList;

    void StartSetupMap();
    Sequence SetupSequence();
};
