/*
 * Start looks up both components once and disableAnimator switches off those stored references, so
 * a call made before Start has run leaves the animations as they are.
 */
#include "scenes/DisableAnimator.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"

void DisableAnimator::Start() {
    animator = GetComponent<Animator>();
    animationA = GetComponent<Animation>();
}

void DisableAnimator::disableAnimator() {
    if (Animator* a = animator.get()) a->setEnabled(false);
    if (GetComponent<Animation>())
        if (Animation* a = animationA.get()) a->setEnabled(false);
}

void DisableAnimator::Suicide() { Destroy(gameObject(), 0.1f); }

void DisableAnimator::DisableSelf() { gameObject()->SetActive(false); }
