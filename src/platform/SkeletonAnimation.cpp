/*
 * Plays named clips one at a time through a single ClipPlayer, with a queue of clips to follow.
 * SetAnimation and ClearTrack drop the queue, AddAnimation extends it, and Update spends the
 * frame's scaled time on the current clip, the next one's delay and the next clip in turn. ended_
 * is set only while a queued clip is waiting, so Update can read the front of the queue whenever
 * it is set.
 */
#include "platform/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SceneryFreeze.h"

void SkeletonAnimation::DefineAnimation(const std::string& name, AnimationClip clip) {
    // The player was given a pointer into animations_, so it has to let go before the clip there
    // is overwritten. Adding other names is harmless, as map elements stay in place when the table
    // grows.
    if (name == current_) player_.Stop();  // its clip is about to be replaced
    animations_[name] = std::move(clip);
}

bool SkeletonAnimation::CheckTrack(int track) const {
    if (track == 0) return true;
    Debug::LogWarning("SkeletonAnimation on '" + gameObject()->name + "' has only track 0, not " +
                      std::to_string(track));
    return false;
}

void SkeletonAnimation::Begin(const std::string& name, bool loop) {
    current_ = name;
    loop_ = loop;
    ended_ = false;
    waited_ = 0;
    player_.Start(*gameObject(), &animations_.at(name), loop);
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    if (!CheckTrack(track)) return false;
    if (!HasAnimation(name)) {
        Debug::LogWarning("SkeletonAnimation on '" + gameObject()->name + "' has no animation named '" +
                          name + "'");
        return false;
    }
    queue_.clear();
    Begin(name, loop);
    return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    if (!CheckTrack(track)) return false;
    if (!HasAnimation(name)) {
        Debug::LogWarning("SkeletonAnimation on '" + gameObject()->name + "' has no animation named '" +
                          name + "'");
        return false;
    }
    // With a delay, even an empty track goes through the queue, and Update counts the delay down
    // before starting the clip.
    if (current_.empty() && queue_.empty() && delay <= 0) {
        Begin(name, loop);
        return true;
    }
    queue_.push_back({name, loop, std::max(0.0f, delay)});
    return true;
}

std::string SkeletonAnimation::GetCurrentAnimationName(int track) const { return track == 0 ? current_ : ""; }

void SkeletonAnimation::ClearTrack(int track) {
    if (!CheckTrack(track)) return;
    queue_.clear();
    player_.Stop();
    current_.clear();
    ended_ = false;
}

// An animation already begun by code before this runs is kept.
void SkeletonAnimation::Start() {
    if (current_.empty() && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::Update() {
    float remaining = SceneryFreeze::DeltaFor(gameObject()) * timeScale;
    // A few hand-overs at most per frame; the bound also guards against clips of length 0.
    for (int handOvers = 0; handOvers < 16; ++handOvers) {
        if (!ended_) {
            if (queue_.empty()) {
                player_.Advance(remaining);
                return;
            }
            if (!current_.empty()) {
                float length = player_.clip() ? player_.clip()->length() : 0;
                float before = player_.time();
                // The current one ends at its length, or a looping one at the end of this cycle.
                float end = loop_ && length > 0 ? (std::floor(before / length) + 1) * length : length;
                // A looping clip of 2 s at time 5 has its cycle end at 6, so 1 s is left. With no
                // clip in the player, length and end are 0 and the hand-over comes at once.
                float toEnd = std::max(0.0f, end - before);
                if (remaining < toEnd) {
                    player_.Advance(remaining);
                    return;
                }
                player_.Advance(toEnd);
                remaining -= toEnd;
            }
            ended_ = true;
            waited_ = 0;
        }
        // Waiting out the next one's delay; the ended one holds its last pose (or keeps looping).
        float need = std::max(0.0f, queue_.front().delay - waited_);
        if (remaining < need) {
            waited_ += remaining;
            player_.Advance(remaining);
            return;
        }
        player_.Advance(need);
        // Time left over goes to the next clip in the following round, so a chain of clips does
        // not lose part of a frame at each change.
        remaining -= need;
        Queued next = queue_.front();
        queue_.pop_front();
        Begin(next.name, next.loop);
        if (remaining <= 0) return;
    }
}
