/*
 * Builds the keyed clips for menu buttons and attaches the press clips to a button, reusing an
 * Animation that is already there.
 */
#include "scenes/UiAnimations.h"

#include "platform/GameObject.h"

namespace UiAnimations {

AnimationClip ButtonEffect() {
    AnimationClip clip;
    clip.Scale("", {{0, {1, 1, 1}},
                    {0.08f, {0.9f, 0.9f, 1}},
                    {0.18f, {1.05f, 1.05f, 1}},
                    {kButtonEffectSeconds, {1, 1, 1}}});
    return clip;
}

AnimationClip LockedShake() {
    AnimationClip clip;
    // The swings fade from 12 to 6 and end at 0, so the button is left at its resting angle.
    clip.Rotation("", {{0, 0}, {0.06f, 12}, {0.14f, -12}, {0.22f, 8}, {0.3f, -6}, {0.36f, 0}});
    return clip;
}

Animation* AddButtonEffect(GameObject* button) {
    Animation* animation = button->GetComponent<Animation>();
    if (!animation) animation = button->AddComponent<Animation>();
    animation->AddClip("ButtonEffect", ButtonEffect());
    animation->AddClip("ButtonEffect100", ButtonEffect());
    return animation;
}

}  // namespace UiAnimations
