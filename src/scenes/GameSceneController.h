#pragma once
#include "gameplay/IGameSceneController.h"
#include "platform/GameObject.h"

class GameplayController;
class Button;

// The game scene's flow as far as play needs it now: it starts the game one step after the
// scene starts, pauses and resumes on the back key, switches the pause button, and carries
// out the win and lose menus' buttons. Until there is a home scene, home plays the level again.
class GameSceneController : public IGameSceneController {
  public:
    static inline GameSceneController* instance = nullptr;

    Ref<GameplayController> gamePlayController;
    Ref<Button> PauseButton;

    void ShowGameScene() override;
    void UpdateBackClick() override;
    void PauseGame() override;
    void SetPauseButtonInteractable(bool interactable) override;
    void DoAction(int index) override;
    void Update() override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Sequence StartGame();
    // A level that cannot be played: back to the map.
    void GoOnFromLevelError();

    float errorShownFor_ = 0;
    bool leaving_ = false;
};
