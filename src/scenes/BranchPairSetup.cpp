#include "scenes/BranchPairSetup.h"

#include "data/GlobalData.h"
#include "platform/GameObject.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SelectLevel.h"

void BranchPairSetup::StartSetupMap() { StartSequence(SetupSequence()); }

Sequence BranchPairSetup::SetupSequence() {
    for (size_t i = 0; i < ButtonList.size(); ++i) {
        GameObject* button = ButtonList[i].get();
        if (!button) continue;
        if (BtnCounter < GlobalData::LEVEL_COUNT) {
            BtnCounter += 1;
            if (auto* level = button->GetComponent<SelectLevel>()) level->SetLevel(BtnCounter);
            button->SetActive(true);
            // A pause after every tenth button spreads the filling over a few frames.
            if (i % 10 == 0) co_await Wait(0.1);
        } else {
            button->SetActive(false);
        }
    }
    if (BtnCounter >= GlobalData::LEVEL_COUNT) {
        // The map controller sits on the same object.
        if (auto* map = GetComponent<LevelSelectController>()) {
            map->FinishedSetup = true;
            map->needPlayFadeIn = true;
        }
    }
    co_await Wait(0.1);
}
