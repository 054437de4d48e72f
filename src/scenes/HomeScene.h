#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

class Animation;
class LanguageMenu;

// The home screen: the puzzle and endless buttons, and the back key that leaves the game.
class HomeScene : public Component {
  public:
    // The buttons' keyed-animation players ("ButtonEffect").
    Ref<Animation> StartButton;
    Ref<Animation> StartEndlessButton;
    // The language setting, whose panel takes the back key while it is open.
    Ref<LanguageMenu> languageMenu;

    // Button handlers: click, press animation, and 0.3 s later the scene change.
    void StartPuzzleGame();
    void StartEndlessGame();
    // The level editor on a new level, and the shelf of the player's own levels.
    void OpenEditor();
    void OpenMyLevels();

    void Update() override;

    // How long a button's press animation plays before the screen changes.
    static constexpr float START_DELAY = 0.3f;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void beginPuzzleGame();
    void beginEndlessGame();
    // A second press while the first is on its way would load the next scene twice.
    bool starting_ = false;
    bool backPressed_ = false;
};
