#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/MathTypes.h"

class GameObject;
class Image;
class SpriteRenderer;

// What a track of a clip changes on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalRotationZ,  // degrees
    ColorR,          // of the target's SpriteRenderer, else of its UI Image
    ColorG,
    ColorB,
    ColorA,
};

struct Keyframe {
    float time;
    float value;
};

// One property of the object or of a descendant found by path ("" = the object itself,
// "Bird" = its child named Bird, "Body/Head" = a grandchild), interpolated linearly between keys.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property;
    std::vector<Keyframe> keys;  // in time order
    float Evaluate(float time) const;
};

// Something done once when the playhead passes a time (hide an object at the end, say).
struct AnimationEvent {
    float time;
    std::function<void(GameObject& root)> action;
};

// A keyed animation: tracks over time, played once or looping. Its length is its last key.
struct AnimationClip {
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    bool loop = false;

    float length() const;

    struct Key3 {
        float time;
        Vector3 value;
    };
    // Builders for the common cases; each adds one track per axis or channel.
    AnimationClip& Position(const std::string& path, std::initializer_list<Key3> keys);
    AnimationClip& Scale(const std::string& path, std::initializer_list<Key3> keys);
    AnimationClip& Rotation(const std::string& path, std::initializer_list<Keyframe> degrees);
    AnimationClip& Alpha(const std::string& path, std::initializer_list<Keyframe> alpha);
    AnimationClip& Tint(const std::string& path, std::initializer_list<std::pair<float, Color>> keys);
    AnimationClip& Track(const std::string& path, AnimatedProperty property,
                         std::initializer_list<Keyframe> keys);
    AnimationClip& Event(float time, std::function<void(GameObject& root)> action);
    AnimationClip& Looping(bool value = true) {
        loop = value;
        return *this;
    }
};

// Plays one clip on an object tree: resolves the track targets once when the clip starts,
// then samples the clip as time advances. Used by the animation components.
class ClipPlayer {
  public:
    void Start(GameObject& root, const AnimationClip* clip, bool loop);
    // Advances and applies; returns true in the step where a non-looping clip reaches its end.
    bool Advance(float dt);
    void Stop() { clip_ = nullptr; }
    bool playing() const { return clip_ && !finished_; }
    bool finished() const { return finished_; }
    float time() const { return time_; }
    const AnimationClip* clip() const { return clip_; }
    // The time within the current cycle of a looping clip (the whole time otherwise).
    float cycleTime() const;

  private:
    struct Target {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        Ref<Image> image;
    };
    void Apply(float clipTime);
    void FireEvents(float from, float to);

    Ref<GameObject> root_;
    const AnimationClip* clip_ = nullptr;
    std::vector<Target> targets_;
    float time_ = 0;
    bool loop_ = false;
    bool finished_ = false;
};

// The keyed-animation component: named clips played by name.
class Animation : public Component {
  public:
    // Played when the object starts, if set.
    std::string defaultClip;

    void AddClip(const std::string& name, AnimationClip clip);
    bool HasClip(const std::string& name) const { return clips_.count(name) > 0; }
    // Restarts the clip from its beginning; an unknown name logs a warning and changes nothing.
    bool Play(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const { return player_.playing(); }
    void Stop();

    void Update() override;

  protected:
    void Start() override;

  private:
    std::unordered_map<std::string, AnimationClip> clips_;
    std::string current_;
    ClipPlayer player_;
};
