/*
 * SetLevel asks the progress store whether the level is open, and Select acts on that stored
 * answer, so SetLevel has to run first. A press on an open level plays the pop and schedules
 * Selected, which saves the level as last visited and hands its position to the map. One static
 * reference, shared by all buttons, holds the latest such press so it can be called off.
 */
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

namespace {
// An outlined label hides with its outline.
void ShowLabel(Text* label, bool shown) {
    if (!label) return;
    Transform* holder = label->transform().parent();
    GameObject* object = holder && holder->gameObject()->GetComponent<TextOutline>() ? holder->gameObject()
                                                                                     : label->gameObject();
    object->SetActive(shown);
}
}  // namespace

void SelectLevel::Awake() {
    // Select and CancelPendingSelect use this same string, so the three must change together.
    RegisterInvokable("Selected", [this] { Selected(); });
}

void SelectLevel::SetLevel(int id) {
    ID = id;
    if (Text* name = MapName.get()) name->text = std::to_string(id);
    if (Text* name = LockedName.get()) name->text = std::to_string(id);
    LevelSelectController* controller = map.get();
    if (controller && ID == controller->LastVisit) controller->LastVisitLoc = transform().position();
    if (controller && controller->run().unlockedLevel != -1) {
        const int unlocked = controller->run().unlockedLevel;
        // With unlockedLevel 8, button 7 becomes LastButton and button 8 NewButton; -1 skips both.
        if (unlocked == ID + 1) controller->LastButton = gameObject();
        if (unlocked == ID) controller->NewButton = gameObject();
    }
    pressable_ = ProgressStore::LevelUnlocked(ID);
    // A locked button still takes the press, to answer it.
    if (Image* image = GetComponent<Image>()) image->sprite = pressable_ ? openSprite : lockedSprite;
    if (GameObject* lock = Lock.get()) lock->SetActive(!pressable_);
    ShowLabel(MapName.get(), pressable_);
    ShowLabel(LockedName.get(), !pressable_);
    if (GameObject* stars = StarContainer.get()) stars->SetActive(pressable_);
    if (!pressable_) return;
    // Each open level overwrites this, so it ends as the highest only if buttons are set in
    // ascending order.
    if (controller) controller->HighestButton = gameObject();
    int starCount = ProgressStore::LevelStars(ID);
    // Two stars switch on indexes 0 and 1 and switch 2 off, which also clears an earlier level's
    // stars.
    for (size_t j = 0; j < Stars.size(); ++j)
        if (GameObject* star = Stars[j].get()) star->SetActive(int(j) < starCount);
}

void SelectLevel::Select() {
    if (!pressable_) {
        if (Animation* animation = GetComponent<Animation>()) animation->Play("LockedShake");
        if (LevelSelectController* controller = map.get()) controller->ShowLockedNotice(ID);
        return;
    }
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
    // Another button may have been pressed since; its pending press must stay cancellable.
    if (pending_.get() == this) pending_ = {};
    ProgressStore::SetLastVisitedLevel(ID);
    ProgressStore::Save();
    if (LevelSelectController* controller = map.get()) controller->Visited(ID, transform().position());
}
