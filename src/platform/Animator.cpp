#include "platform/Animator.h"

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SceneryFreeze.h"

void Animator::AddState(const std::string& name, AnimationClip clip, const std::string& nextState) {
    if (name == current_) player_.Stop();  // its clip is about to be replaced
    states_[name] = State{std::move(clip), nextState};
}

bool Animator::Play(const std::string& stateName) {
    auto it = states_.find(stateName);
    if (it == states_.end()) {
        Debug::LogWarning("Animator on '" + gameObject()->name + "' has no state named '" + stateName + "'");
        return false;
    }
    current_ = stateName;
    // The player gets the address of the clip inside states_, which unordered_map keeps valid
    // while other states are added.
    player_.Start(*gameObject(), &it->second.clip, it->second.clip.loop);
    return true;
}

float Animator::normalizedTime() const {
    const AnimationClip* clip = player_.clip();
    if (!clip) return 0;
    float length = clip->length();
    // A clip of zero length counts as finished, which also avoids dividing by zero.
    return length > 0 ? player_.time() / length : 1;
}

void Animator::OnEnable() {
    if (current_.empty() && !defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
    if (!player_.Advance(SceneryFreeze::DeltaFor(gameObject()) * speed)) return;
    auto it = states_.find(current_);
    if (it != states_.end() && !it->second.next.empty()) Play(it->second.next);
}
