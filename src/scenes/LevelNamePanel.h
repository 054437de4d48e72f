#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class Button;
class GameObject;
class Text;

// A panel over the scene where the player names one of their levels: typed on a keyboard, or
// with the panel's own keys on a phone (a space key writes the '-' a name shows as a space). The
// name is checked as it is typed, so OK only takes one that is safe and not another level's.
class LevelNamePanel : public Component {
  public:
    using Done = std::function<void(const std::string& name)>;

    // The panel, hidden, on a canvas of its own over the scene's.
    static LevelNamePanel* Make();

    // Shows the panel with a name to start from; `current` is the level's own name (empty for a
    // new level), which it may keep. onDone runs with the name when the player takes it.
    void Open(const std::string& heading, const std::string& name, const std::string& current, Done onDone);
    void Close();
    // Open, or closed this very frame (the key that closed it is not the scene's too).
    bool Showing() const;

    void Type(char c);
    void TakeBack();
    // Takes the name when it can be one; says why not otherwise.
    void Accept();
    const std::string& name() const { return name_; }

    Ref<GameObject> background, panel;
    Ref<Text> heading, field, trouble;
    Ref<Button> ok;

    void Update() override;

  private:
    void Show();
    std::string name_, current_;
    Done onDone_;
    uint64_t closedAtFrame_ = ~uint64_t(0);
};
