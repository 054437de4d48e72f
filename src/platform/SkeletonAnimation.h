#pragma once
#include <deque>
#include <string>
#include <unordered_map>

#include "platform/KeyedAnimation.h"

// A stand-in for a skeletal-animation runtime: a figure drawn from parts (child objects)
// with named animations, each a keyed clip over the parts, played on track 0. Queued
// animations follow the current one when it ends.
class SkeletonAnimation : public Component {
  public:
    // Started on track 0 when the figure starts, if set.
    std::string startingAnimation;
    bool startingLoop = true;
    float timeScale = 1;

    void DefineAnimation(const std::string& name, AnimationClip clip);
    bool HasAnimation(const std::string& name) const { return animations_.count(name) > 0; }

    // Replaces whatever the track plays (and its queue). Unknown names log a warning and keep
    // the current animation.
    bool SetAnimation(int track, const std::string& name, bool loop);
    // Queues an animation to start `delay` seconds after the last one queued (or the current
    // one) ends; a looping one ends at the end of its current cycle. On an empty track it starts
    // after the delay.
    bool AddAnimation(int track, const std::string& name, bool loop, float delay);
    // Empty when the track plays nothing.
    std::string GetCurrentAnimationName(int track) const;
    void ClearTrack(int track);

    void Update() override;

  protected:
    void Start() override;

  private:
    struct Queued {
        std::string name;
        bool loop;
        float delay;
    };
    bool CheckTrack(int track) const;
    void Begin(const std::string& name, bool loop);

    std::unordered_map<std::string, AnimationClip> animations_;
    std::string current_;
    bool loop_ = false;
    ClipPlayer player_;
    std::deque<Queued> queue_;
    bool ended_ = false;  // the current one is over and the next is waiting out its delay
    float waited_ = 0;
};
