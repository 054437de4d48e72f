#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/InputScript.h"

// Records a session's input as an input script: every event the backends feed to Input, at the
// frame it arrives, in the game viewport's pixels (origin top left), so that a headless run of
// the script gives the same frames. Settings (the seed, the window) go in "#! name value" lines.
class InputRecorder {
  public:
    InputRecorder() = default;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;
    ~InputRecorder();

    void Start();
    void Stop();
    void SetSetting(const std::string& name, const std::string& value) { settings_[name] = value; }
    const std::vector<InputScript::Event>& events() const { return events_; }
    // The script: a comment, the settings, then one line per event.
    std::string Text() const;

  private:
    bool listening_ = false;
    std::vector<InputScript::Event> events_;
    std::map<std::string, std::string> settings_;
};
