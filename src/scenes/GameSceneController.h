#pragma once
#include <string>

#include "data/GameSession.h"
#include "gameplay/IGameSceneController.h"
#include "platform/AudioClip.h"
#include "platform/Sequence.h"

class GameObject;

class GameplayController;
class Button;

// The game scene's flow around play: the fade cover, the pause menu, the back key in menus, the
// actions of the win and lose menus (each after an interstitial), the rate prompt, and the way
// out to the next level, the map or the home screen.
class GameSceneController : public IGameSceneController {
  public:
    Ref<GameplayController> gamePlayController;
    // Full-screen cover with the keyed animations "FadeIn" and "FadeOut".
    Ref<GameObject> FadeObject;
    // Asks the next game scene to play "FadeOut" on its first frame.
    static inline bool needShowFade = false;
    AudioClipPtr gamebackgroundMusic;
    static inline GameSceneController* instance = nullptr;
    Ref<GameObject> PauseMenu, RateMenu;  // WinMenu, LoseMenu, PopupBackground: the base
    Ref<Button> PauseButton, ResumeButton, RestartButton, HomeButton;
    Sequence queuedSequence;  // started when the rate menu closes

    // The store's web host for the rate link (the path and query are fixed).
    std::string storeHost = "play.google.com";

    void ShowGameScene() override;
    void PauseGame() override;
    void UpdateBackClick() override;
    void SetPauseButtonInteractable(bool interactable) override;

    // Button handlers.
    void PauseButtonAction();
    void ResumeButtonAction();
    void Button_Restart();
    // The pause menu's way out of a level (to the map, or home from an endless game); the
    // level's progress so far is simply left, as closing the game would.
    void HomeButtonAction();
    // A win or lose menu button: 0 next level (puzzle) or go on (endless), 1 restart, 2 home.
    void DoAction(int index) override;

    void ShowRateMenu(Sequence onHide) override;
    void HideRateMenu();
    void ShowRate();
    // The store page of a package, or empty when there is no package name.
    std::string RateLink(const std::string& packageName) const;

    void RestartLevel();
    void NextLevel(float boardBoost);
    void GoToHomeScene();

    void Update() override;

    static constexpr float PAUSE_MENU_SECONDS = 0.5f;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Sequence StartGame();
    Sequence WaitToShowInterstitial(int index);
    void PlayFade(const char* clip);
    // A level that cannot be played: back to the map.
    void GoOnFromLevelError();
    // The game of this scene (as it stands: an endless game moves its level on).
    GameSession Session() const;

    float errorShownFor_ = 0;
    bool leaving_ = false;
    bool pauseMenuClosing_ = false;
    // A menu action is on its way (waiting for the interstitial); a second press waits too.
    bool actionPending_ = false;
};
