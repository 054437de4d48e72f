#pragma once

// Opens the sound output for the run: the real mixer in a window, a recorder when headless.
class AppAudio {
  public:
    explicit AppAudio(bool headless);
    ~AppAudio();
    AppAudio(const AppAudio&) = delete;
    AppAudio& operator=(const AppAudio&) = delete;
};
