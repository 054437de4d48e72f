/*
 * Restarts an effect's Animator state whenever the object is enabled, counts its age in Update and
 * removes it once its lifetime has passed.
 */
#include "board/EffectPlayer.h"

#include "data/GlobalData.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Time.h"

void EffectPlayer::OnEnable() {
    age_ = 0;
    over_ = false;
    if (state.empty()) return;
    if (Animator* animator = GetComponent<Animator>(); animator && animator->HasState(state)) {
        animator->setEnabled(true);
        animator->Play(state);
    }
}

void EffectPlayer::Update() {
    if (over_ || lifetime <= 0) return;
    age_ += Time::deltaTime;
    if (age_ < lifetime) return;
    // Set before removal so that later updates do nothing; OnEnable clears it for reuse.
    over_ = true;
    ObjectPool& pool = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME);
    if (pool.IsSpawned(gameObject()))
        pool.Despawn(gameObject());
    else
        Destroy(gameObject());
}
