#pragma once

class GameObject;

// A small settings helper: the master volume, and two hooks that are kept for the scene's
// wiring but do nothing.
class GameSetting {
  public:
    GameObject* PlayPopup = nullptr;  // set in a scene; nothing uses it

    // Sets the master volume of everything the game plays (clamped to [0, 1] by the listener).
    static void SetVolume(float f);
    static void DisableOutOfBound() {}
    static void ShowPlayPopup(int /*level*/, int /*star*/, int /*hiscore*/) {}
};
