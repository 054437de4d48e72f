#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class GameObject;

// Fills the map's level buttons in level order when the map opens, a few per frame, and
// tells the map controller when all of them are ready.
class BranchPairSetup : public Component {
  public:
    static inline std::vector<Ref<GameObject>> BranchList;
    static inline int BtnCounter = 0;

    // The level buttons, in level order (set by the scene).
    std::vector<Ref<GameObject>> ButtonList;

    // Every way into the map starts here, so the buttons are filled afresh.
    static void ResetAllValue();
    void StartSetupMap();
    Sequence SetupSequence();
};
