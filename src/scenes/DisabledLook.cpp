/*
 * Watches the button on its own object and, when its interactable state flips, rewrites the alpha
 * of the images and texts below it. An object without a button counts as enabled.
 */
#include "scenes/DisabledLook.h"

#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/SceneKit.h"

void DisabledLook::Update() {
    const Button* button = GetComponent<Button>();
    bool disabled = button && !button->interactable;
    // Between flips the colours are left alone; enabling sets alpha to 1, not to an earlier value.
    if (disabled == shownDisabled_) return;
    shownDisabled_ = disabled;
    float alpha = disabled ? kDisabledAlpha : 1.f;
    std::vector<Image*> images;
    std::vector<Text*> texts;
    for (Transform* child : transform().children()) {
        child->gameObject()->GetComponentsInChildren<Image>(images, true);
        child->gameObject()->GetComponentsInChildren<Text>(texts, true);
    }
    for (Image* image : images)
        if (image->gameObject()->name != SceneKit::kTouchAreaName)
            image->color = image->color.get().WithAlpha(alpha);
    for (Text* text : texts) text->color = text->color.get().WithAlpha(alpha);
}
