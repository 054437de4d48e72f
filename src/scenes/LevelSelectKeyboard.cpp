/*
 * Keeps one focused level and turns key presses into scrolling, moves of that focus or a press of
 * its button. Update does nothing until the controller has placed its icon, then takes its
 * starting level from the last visit. Focus is the one way the level changes after that: it clamps
 * the number, moves the ring and has KeepInView scroll just far enough.
 */
#include "scenes/LevelSelectKeyboard.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/Time.h"
#include "scenes/LevelSelectController.h"
#include "scenes/SelectLevel.h"

// Answers 1 even when no button is pressable, so the clamp in Focus has a valid range.
int LevelSelectKeyboard::HighestPlayable() const {
    int highest = 1;
    for (const auto& level : levels)
        if (const SelectLevel* l = level.get(); l && l->pressable()) highest = std::max(highest, l->ID);
    return highest;
}

void LevelSelectKeyboard::Focus(int level) {
    // With 12 as the highest, asking for 13 stays on 12, found at index 11. Asking for 0 stays on
    // 1, so the index below cannot wrap around.
    focused_ = std::clamp(level, 1, HighestPlayable());
    const SelectLevel* target =
        size_t(focused_) <= levels.size() ? levels[size_t(focused_ - 1)].get() : nullptr;
    if (!target) return;
    if (GameObject* ring = FocusRing.get()) {
        ring->SetActive(true);
        if (auto* rect = ring->GetComponent<RectTransform>())
            if (const auto* at = target->GetComponent<RectTransform>())
                rect->anchoredPosition = at->anchoredPosition;
    }
    KeepInView(*target);
}

void LevelSelectKeyboard::KeepInView(const SelectLevel& level) {
    ScrollRect* view = scroll.get();
    const auto* at = level.GetComponent<RectTransform>();
    const auto* viewRect = view ? view->GetComponent<RectTransform>() : nullptr;
    if (!view || !at || !view->content || !viewRect) return;
    // Height of the button above the bottom of the view, in canvas units.
    float height = viewRect->rectSize().y;
    float y = view->content->anchoredPosition.y + at->anchoredPosition.y;
    // Keeps a fifth of the view free at both ends. In a view 1920 high the margin is 384: a button
    // at 100 scrolls by 284, one at 1800 by -264, and one between 384 and 1536 not at all.
    float margin = height * 0.2f;
    if (y < margin) view->ScrollBy({0, margin - y});
    if (y > height - margin) view->ScrollBy({0, height - margin - y});
}

void LevelSelectKeyboard::Update() {
    LevelSelectController* map = controller.get();
    if (!map || !map->FinishedSetup || !map->FinishedPositioning) return;
    // The dialog's own keyboard menu takes the keys while it is open.
    if (map->playDialogShown()) return;
    // Read after positioning, which may have just made a newly unlocked level the last visit.
    if (focused_ == 0)
        focused_ =
            map->LastVisit > 0 ? map->LastVisit : HighestPlayable();
    ScrollRect* view = scroll.get();
    // The view stays still while the squirrel walks.
    if (view && view->enabled()) {
        float height = 1920;
        if (const auto* rect = view->GetComponent<RectTransform>()) height = rect->rectSize().y;
        // Looking further up the map moves the content down.
        float dy = 0;
        // Held keys scale with the frame time, while the page keys below jump once per press: 1536
        // units in a view 1920 high.
        if (Input::GetKey(KeyCode::UpArrow)) dy -= ARROW_SPEED * Time::unscaledDeltaTime;
        if (Input::GetKey(KeyCode::DownArrow)) dy += ARROW_SPEED * Time::unscaledDeltaTime;
        if (Input::GetKeyDown(KeyCode::PageUp)) dy -= height * PAGE_FRACTION;
        if (Input::GetKeyDown(KeyCode::PageDown)) dy += height * PAGE_FRACTION;
        if (dy != 0) view->ScrollBy({0, dy});
        if (Input::GetKeyDown(KeyCode::LeftArrow)) Focus(focused_ - 1);
        if (Input::GetKeyDown(KeyCode::RightArrow)) Focus(focused_ + 1);
        if (Input::GetKeyDown(KeyCode::Home)) Focus(1);
        if (Input::GetKeyDown(KeyCode::End)) Focus(HighestPlayable());
    }
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) {
        // Brings a starting level taken from LastVisit into range and into view before it is
        // pressed.
        Focus(focused_);
        SelectLevel* level = size_t(focused_) <= levels.size() ? levels[size_t(focused_ - 1)].get() : nullptr;
        const Button* button = level ? level->GetComponent<Button>() : nullptr;
        // Select is called directly, so the button's own state has to be checked here.
        if (level && button && button->interactable) level->Select();
    }
}
