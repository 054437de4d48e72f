#pragma once
#include "gameplay/IGameSceneController.h"
#include "platform/GameObject.h"

class GameplayController;
class Button;

// The game scene's flow as far as play needs it now: it starts the game one step after the
// scene starts, pauses and resumes on the back key, switches the pause button, and when a
// puzzle level ends shows the result with a tap to go on (the next level after a win, the
// same level again after a loss). The fade, the pause, win, lose and rate menus come with the
// menus.
class GameSceneController : public IGameSceneController {
  public:
    static inline GameSceneController* instance = nullptr;

    Ref<GameplayController> gamePlayController;
    Ref<Button> PauseButton;

    void ShowGameScene() override;
    void UpdateBackClick() override;
    void PauseGame() override;
    void SetPauseButtonInteractable(bool interactable) override;
    void Update() override;

    // Seconds after the end of a game before the result shows (the last bubbles land first).
    static constexpr float RESULT_DELAY = 2.5f;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Sequence StartGame();
    void ShowResult(bool won);
    void ContinueAfterResult();
    // A level that cannot be played: on to the next one (the way back until there is a map).
    void GoOnFromLevelError();

    float endedFor_ = 0;
    float resultShownFor_ = 0;
    Ref<GameObject> resultPanel_;
    bool won_ = false;
    float errorShownFor_ = 0;
    bool leaving_ = false;
};
