/*
 * Keeps a panel's buttons disabled while it is scaling in or a press is being carried out. Update
 * applies ready() on each frame, and Press locks the panel, waits for the button effect and then
 * hands the index to onAction.
 */
#include "scenes/MenuPanel.h"

#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "scenes/UiAnimations.h"

void MenuPanel::OnEnable() {
    pressing_ = false;
    SetButtonsInteractable(ready());
}

bool MenuPanel::ready() const {
    if (pressing_ || Tween::IsTweening(gameObject())) return false;
    Vector3 scale = transform().localScale();
    return scale.x >= 0.999f && scale.y >= 0.999f;
}

void MenuPanel::SetButtonsInteractable(bool interactable) {
    std::vector<Button*> buttons;
    gameObject()->GetComponentsInChildren<Button>(buttons);
    for (Button* button : buttons) {
        bool allowed = interactable;
        // A button may have several conditions, and all must hold.
        for (const auto& [held, condition] : conditions_)
            if (held == button && allowed) allowed = condition();
        button->interactable = allowed;
    }
}

// The pointer is only compared, never followed.
void MenuPanel::RequireFor(const Button* button, std::function<bool()> allowed) {
    conditions_.emplace_back(button, std::move(allowed));
}

void MenuPanel::Update() { SetButtonsInteractable(ready()); }

void MenuPanel::Press(int index) {
    if (!ready()) return;
    pressing_ = true;
    SetButtonsInteractable(false);
    StartSequence(RunAction(index));
}

Sequence MenuPanel::RunAction(int index) {
    co_await Wait(UiAnimations::kButtonEffectSeconds);
    // Unlocked before the action runs, so the action finds the panel free for another press.
    pressing_ = false;
    if (onAction) onAction(index);
}
