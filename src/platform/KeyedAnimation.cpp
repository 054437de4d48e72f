/*
 * Builds keyed clips and plays them on an object tree. The builder calls fill a clip with tracks
 * and events; Animation keeps clips by name and hands one to its ClipPlayer, which finds the
 * target of each track once at the start. Every later step moves the time on, samples the tracks
 * into transforms and colours, and fires the events just passed. The player holds a pointer to the
 * clip, not a copy, so the clip must outlive its playing. Event actions may start or stop clips,
 * which decides much of the order below.
 */
#include "platform/KeyedAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/AmbientMotion.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SceneryFreeze.h"
#include "platform/SpriteRenderer.h"

namespace {
// Walks down one name at a time: "Body/Head" looks up "Body", then "Head" beneath it. An empty
// path never enters the loop and gives the root; a name that isn't found ends the walk with null.
Transform* FindPath(Transform& root, const std::string& path) {
    Transform* t = &root;
    size_t begin = 0;
    while (t && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        t = t->Find(path.substr(begin, end - begin));
        begin = end + 1;
    }
    return t;
}

// Relies on the four colour channels being the last values of the enum.
bool IsColor(AnimatedProperty p) { return p >= AnimatedProperty::ColorR; }
}  // namespace

// Holds the first value before the first key and the last value after the last key. Between them
// it blends: keys 0 at time 0 and 10 at time 2 give 2.5 at time 0.5. Keys must be in time order
// for the binary search.
float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The two returns above ensure that a key exists on both sides. Of several keys at one time
    // the last counts from that time on, so two keys at the same time make a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (time - prev->time) / span : 1;
    return prev->value + (next->value - prev->value) * f;
}

float AnimationClip::length() const {
    float end = 0;
    for (const auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    // An event later than the last key lengthens the clip; otherwise a clip played once would end
    // before reaching it.
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

AnimationClip& AnimationClip::Track(const std::string& path, AnimatedProperty property,
                                    std::initializer_list<Keyframe> keys) {
    AnimationTrack track{path, property, keys};
    // Stable, so keys with the same time keep the order they were written in, and with it the
    // direction of a jump.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back(std::move(track));
    return *this;
}

namespace {
// Splits vector keys into one track per axis. Y and Z are reached by adding 1 and 2 to x, so the
// enum must list each property's axes side by side. The keys are not sorted here: give them in
// time order.
AnimationClip& AddVectorTracks(AnimationClip& clip, const std::string& path, AnimatedProperty x,
                               std::initializer_list<AnimationClip::Key3> keys, bool withZ) {
    AnimationTrack tx{path, x, {}}, ty{path, AnimatedProperty(int(x) + 1), {}},
        tz{path, AnimatedProperty(int(x) + 2), {}};
    for (const auto& k : keys) {
        tx.keys.push_back({k.time, k.value.x});
        ty.keys.push_back({k.time, k.value.y});
        tz.keys.push_back({k.time, k.value.z});
    }
    clip.tracks.push_back(std::move(tx));
    clip.tracks.push_back(std::move(ty));
    if (withZ) clip.tracks.push_back(std::move(tz));
    return clip;
}
}  // namespace

AnimationClip& AnimationClip::Position(const std::string& path, std::initializer_list<Key3> keys) {
    return AddVectorTracks(*this, path, AnimatedProperty::LocalPositionX, keys, true);
}

AnimationClip& AnimationClip::Scale(const std::string& path, std::initializer_list<Key3> keys) {
    return AddVectorTracks(*this, path, AnimatedProperty::LocalScaleX, keys, true);
}

AnimationClip& AnimationClip::Rotation(const std::string& path, std::initializer_list<Keyframe> degrees) {
    return Track(path, AnimatedProperty::LocalRotationZ, degrees);
}

AnimationClip& AnimationClip::Alpha(const std::string& path, std::initializer_list<Keyframe> alpha) {
    return Track(path, AnimatedProperty::ColorA, alpha);
}

AnimationClip& AnimationClip::Tint(const std::string& path,
                                   std::initializer_list<std::pair<float, Color>> keys) {
    AnimationTrack r{path, AnimatedProperty::ColorR, {}}, g{path, AnimatedProperty::ColorG, {}},
        b{path, AnimatedProperty::ColorB, {}}, a{path, AnimatedProperty::ColorA, {}};
    for (const auto& [time, c] : keys) {
        r.keys.push_back({time, c.r});
        g.keys.push_back({time, c.g});
        b.keys.push_back({time, c.b});
        a.keys.push_back({time, c.a});
    }
    for (auto* t : {&r, &g, &b, &a}) tracks.push_back(std::move(*t));
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::function<void(GameObject& root)> action) {
    events.push_back({time, std::move(action)});
    return *this;
}

// ---- ClipPlayer ----

void ClipPlayer::Start(GameObject& root, const AnimationClip* clip, bool loop) {
    root_ = &root;
    clip_ = clip;
    loop_ = loop;
    time_ = 0;
    finished_ = false;
    // Targets of the previous clip go even when the new clip is null, which leaves the player
    // idle.
    targets_.clear();
    if (!clip) return;
    targets_.reserve(clip->tracks.size());
    for (const auto& track : clip->tracks) {
        Transform* t = FindPath(root.transform(), track.path);
        if (!t) Debug::LogWarning("Animation on '" + root.name + "': no object at path '" + track.path + "'");
        Target target;
        if (t) {
            target.object = t->gameObject();
            if (IsColor(track.property)) {
                target.renderer = t->gameObject()->GetComponent<SpriteRenderer>();
                if (!target.renderer) target.image = t->gameObject()->GetComponent<Image>();
            }
        }
        // Pushed even when the path led nowhere, because Apply pairs tracks and targets by index.
        targets_.push_back(target);
    }
    // The range excludes its start, so -1 is what lets events at time 0 fire.
    FireEvents(-1, 0);
    Apply(0);
}

float ClipPlayer::cycleTime() const {
    float length = clip_ ? clip_->length() : 0;
    // A looping clip of length 0 has no cycle to fold into, and fmod by 0 would give NaN.
    if (!loop_ || length <= 0) return time_;
    return std::fmod(time_, length);
}

bool ClipPlayer::Advance(float dt) {
    if (!clip_ || finished_ || !root_) return false;
    float length = clip_->length();
    float before = time_;
    time_ += dt;
    if (loop_ && length > 0) {
        // A loop never ends, so nothing waits for it: its motion (and what its events swap, a
        // bird's wing say) is ambient.
        AmbientMotion::Scope ambient;
        // Events of every cycle crossed in this step, in order.
        float from = std::fmod(before, length);
        // With length 1, a step of 0.3 from 0.9 gives to = 1.2: events in (0.9, 1] fire, then
        // those at 0, then those up to 0.2. A long step goes round once for each cycle crossed.
        float to = from + dt;
        while (to > length) {
            FireEvents(from, length);
            from = 0;
            to -= length;
            FireEvents(-1, 0);
        }
        FireEvents(from, to);
        Apply(std::fmod(time_, length));
        return false;
    }
    // A looping clip of length 0 comes here too and ends on its first step.
    if (time_ >= length) {
        time_ = length;
        Apply(length);  // ends exactly on the last keys
        // Set before the events fire, so that an action which starts another clip here has its
        // cleared flag left alone.
        finished_ = true;
        FireEvents(before, length);
        return true;
    }
    Apply(time_);
    // Events come after the pose, so what an action changes is not overwritten in the same step.
    FireEvents(before, time_);
    return false;
}

void ClipPlayer::Apply(float clipTime) {
    if (!clip_) return;
    // Tracks added to the clip after Start have no target and are passed over.
    for (size_t i = 0; i < clip_->tracks.size() && i < targets_.size(); ++i) {
        const AnimationTrack& track = clip_->tracks[i];
        GameObject* object = targets_[i].object.get();
        // A track without keys would evaluate to 0 and force that onto the property, so it is
        // skipped.
        if (!object || track.keys.empty()) continue;
        float v = track.Evaluate(clipTime);
        Transform& t = object->transform();
        switch (track.property) {
            case AnimatedProperty::LocalPositionX: {
                // Only one axis is replaced and the others are read back first, so tracks for X
                // and Y combine and an axis without a track keeps its value.
                Vector3 p = t.localPosition();
                t.setLocalPosition({v, p.y, p.z});
                break;
            }
            case AnimatedProperty::LocalPositionY: {
                Vector3 p = t.localPosition();
                t.setLocalPosition({p.x, v, p.z});
                break;
            }
            case AnimatedProperty::LocalPositionZ: {
                Vector3 p = t.localPosition();
                t.setLocalPosition({p.x, p.y, v});
                break;
            }
            case AnimatedProperty::LocalScaleX: {
                Vector3 s = t.localScale();
                t.setLocalScale({v, s.y, s.z});
                break;
            }
            case AnimatedProperty::LocalScaleY: {
                Vector3 s = t.localScale();
                t.setLocalScale({s.x, v, s.z});
                break;
            }
            case AnimatedProperty::LocalScaleZ: {
                Vector3 s = t.localScale();
                t.setLocalScale({s.x, s.y, v});
                break;
            }
            case AnimatedProperty::LocalRotationZ: {
                Vector3 e = t.localEulerAngles();
                t.setLocalEulerAngles({e.x, e.y, v});
                break;
            }
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA: {
                Watched<Color>* color = nullptr;
                if (SpriteRenderer* r = targets_[i].renderer.get()) color = &r->color;
                // Start looks for an Image only where it found no SpriteRenderer, so at most one
                // of the two is set.
                if (Image* image = targets_[i].image.get()) color = &image->color;
                if (!color) break;
                Color changed = *color;
                // Must follow the enum's order R, G, B, A: ColorB minus ColorR is 2, which picks
                // the blue channel.
                float* channel[] = {&changed.r, &changed.g, &changed.b, &changed.a};
                *channel[int(track.property) - int(AnimatedProperty::ColorR)] = v;
                *color = changed;
                break;
            }
        }
    }
}

// Fires events with from < time <= to, so steps that meet at a time don't fire it twice. Those due
// in one step run in the order they were added, not by time.
void ClipPlayer::FireEvents(float from, float to) {
    if (!clip_ || clip_->events.empty()) return;
    // Copy what is needed first: an action may start another clip on this player.
    const AnimationClip* clip = clip_;
    for (size_t i = 0; i < clip->events.size(); ++i) {
        const AnimationEvent& e = clip->events[i];
        if (e.time > from && e.time <= to && e.action) {
            // Fetched anew for each event, since the action before may have destroyed the root.
            GameObject* root = root_.get();
            if (!root) return;
            e.action(*root);
            // The action stopped this clip or started another; the remaining events belong to a
            // clip no longer played.
            if (clip_ != clip) return;
        }
    }
}

// ---- Animation component ----

void Animation::AddClip(const std::string& name, AnimationClip clip) {
    if (name == current_) player_.Stop();  // the old clip is about to be replaced
    // An unordered_map leaves its elements in place as it grows, so adding a clip doesn't disturb
    // the player's pointer to another one.
    clips_[name] = std::move(clip);
}

bool Animation::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        Debug::LogWarning("Animation on '" + gameObject()->name + "' has no clip named '" + name + "'");
        return false;
    }
    // Set before the player starts, because events at time 0 fire inside Start and may call Play
    // themselves; the name they set must stand.
    current_ = name;
    player_.Start(*gameObject(), &it->second, it->second.loop);
    return true;
}

// The name remains after a clip has ended, so it needs the player's state beside it.
bool Animation::IsPlaying(const std::string& name) const { return player_.playing() && current_ == name; }

// The object keeps the pose last applied; nothing returns to its state before the clip.
void Animation::Stop() {
    player_.Stop();
    current_.clear();
}

void Animation::Start() {
    // A clip already playing before the object starts is left to run.
    if (!defaultClip.empty() && !player_.playing()) Play(defaultClip);
}

// The end reported by Advance is not used here; callers ask isPlaying instead.
void Animation::Update() { player_.Advance(SceneryFreeze::DeltaFor(gameObject())); }
