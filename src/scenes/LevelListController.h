#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class Button;
class GameObject;
class Text;

// A plain level picker: pages of level buttons (locked ones switched off), a play dialog for
// the chosen level, and the back key to the home screen. It stands in for the level map in
// builds without one and behaves the same towards the other scenes.
class LevelListController : public Component {
  public:
    static constexpr int LEVELS_PER_PAGE = 20;

    std::vector<Ref<Button>> levelButtons;  // LEVELS_PER_PAGE of them, in reading order
    Ref<Text> pageLabel;
    Ref<GameObject> playDialog;
    Ref<Text> dialogTitle;
    Ref<GameObject> dialogStars;
    Ref<Text> dialogScore;

    // Level 1 is always open; any other once a win has unlocked it.
    static bool IsUnlocked(int level);
    static int HighestUnlocked();

    void ShowPage(int page);
    void TurnPage(int step);
    int page() const { return page_; }
    void OpenPlayDialog(int level);
    void ClosePlayDialog();
    int dialogLevel() const { return dialogLevel_; }
    // Starts the level of the open dialog.
    void PlayDialogLevel();
    void BackToHome();

    void Update() override;

  protected:
    void Start() override;

  private:
    int page_ = 0;
    int dialogLevel_ = 0;
    bool leaving_ = false;
};
