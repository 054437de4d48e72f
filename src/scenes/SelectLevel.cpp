#include "scenes/SelectLevel.h"

#include <string>

#include "data/ProgressStore.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/Text.h"
#include "scenes/LevelSelectController.h"
#include "scenes/TextOutline.h"
#include "scenes/UiAnimations.h"

void SelectLevel::Awake() {
    RegisterInvokable("Selected", [this] { Selected(); });
}

void SelectLevel::SetLevel(int id) {
    ID = id;
    if (Text* name = MapName.get()) name->text = std::to_string(id);
    if (ID == LevelSelectController::LastVisit) LevelSelectController::LastVisitLoc = transform().position();
    if (LevelSelectController::NewUnlockedLevel != -1) {
        if (LevelSelectController::NewUnlockedLevel == ID + 1)
            LevelSelectController::LastButton = gameObject();
        if (LevelSelectController::NewUnlockedLevel == ID) LevelSelectController::NewButton = gameObject();
    }
    pressable_ = ProgressStore::LevelUnlocked(ID);
    if (Button* button = GetComponent<Button>()) button->interactable = pressable_;
    if (Image* image = GetComponent<Image>()) image->sprite = pressable_ ? openSprite : lockedSprite;
    if (GameObject* lock = Lock.get()) lock->SetActive(!pressable_);
    if (Text* name = MapName.get()) {
        // An outlined number hides with its outline.
        Transform* holder = name->transform().parent();
        GameObject* shown = holder && holder->gameObject()->GetComponent<TextOutline>() ? holder->gameObject()
                                                                                        : name->gameObject();
        shown->SetActive(pressable_);
    }
    if (GameObject* stars = StarContainer.get()) stars->SetActive(pressable_);
    if (!pressable_) return;
    LevelSelectController::HighestButton = gameObject();
    int starCount = ProgressStore::LevelStars(ID);
    for (size_t j = 0; j < Stars.size(); ++j)
        if (GameObject* star = Stars[j].get()) star->SetActive(int(j) < starCount);
}

void SelectLevel::Select() {
    if (Animation* animation = GetComponent<Animation>()) animation->Play("ButtonEffect");
    Invoke("Selected", UiAnimations::kButtonEffectSeconds);
    pending_ = this;
}

bool SelectLevel::CancelPendingSelect() {
    SelectLevel* level = pending_.get();
    pending_ = {};
    if (!level || !level->IsInvoking("Selected")) return false;
    level->CancelInvoke("Selected");
    return true;
}

void SelectLevel::Selected() {
    if (pending_.get() == this) pending_ = {};
    ProgressStore::SetLastVisitedLevel(ID);
    ProgressStore::Save();
    LevelSelectController::LastVisit = ID;
    LevelSelectController::LastVisitLoc = transform().position();
    LevelSelectController::ShowPlayDialog(ID);
}
