#pragma once
#include <string>
#include <unordered_map>

#include "platform/KeyedAnimation.h"

// An animation controller: named states, each a keyed clip, played by name. A state may
// name a next state that follows when its clip ends; otherwise a non-looping state holds its
// last keys. A disabled controller does not advance.
class Animator : public Component {
  public:
    // Entered when the controller is enabled with nothing playing, if set.
    std::string defaultState;
    float speed = 1;

    void AddState(const std::string& name, AnimationClip clip, const std::string& nextState = "");
    bool HasState(const std::string& name) const { return states_.count(name) > 0; }
    // Starts the state from its beginning; an unknown name logs a warning and keeps the current one.
    bool Play(const std::string& stateName);
    const std::string& GetCurrentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    // True while the current state's clip is still running (a looping one always is).
    bool isPlaying() const { return player_.playing(); }
    // Time in the current state as a share of its clip's length (may pass 1 for a held state).
    float normalizedTime() const;

    void Update() override;

  protected:
    void OnEnable() override;

  private:
    struct State {
        AnimationClip clip;
        std::string next;
    };
    std::unordered_map<std::string, State> states_;
    std::string current_;
    ClipPlayer player_;
};
