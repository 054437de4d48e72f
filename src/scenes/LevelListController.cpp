/*
 * Shows levels a page at a time and runs the play dialog, with unlocks, stars and best scores read
 * from PlayerPrefs. ShowPage refills one fixed set of buttons, and a button's level follows from
 * the page and its place in the list. dialogLevel_ ties the dialog methods together: 0 means that
 * no dialog is open. leaving_ is set by the first scene change, so Play and Back cannot both start
 * one.
 */
#include "scenes/LevelListController.h"

#include <algorithm>
#include <string>

#include "data/GlobalData.h"
#include "data/PlayerPrefs.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "scenes/AudioClipManager.h"
#include "scenes/LevelMapLink.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/MusicGame.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"

namespace {
void Click() {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}
// Rounds up so a part-filled last page counts: 41 levels at 20 a page give (41 + 19) / 20 = 3.
int PageCount() {
    return (GlobalData::LEVEL_COUNT + LevelListController::LEVELS_PER_PAGE - 1) /
           LevelListController::LEVELS_PER_PAGE;
}
}  // namespace

bool LevelListController::IsUnlocked(int level) {
    if (level == 1) return true;
    if (level < 1 || level > GlobalData::LEVEL_COUNT) return false;
    return Utilities::PlayerPrefs::GetBool("LevelUnlocked-" + std::to_string(level), false);
}

// Looks through the whole range without stopping at a locked level, so a gap does not hide a later
// unlock. The result is at least 1.
int LevelListController::HighestUnlocked() {
    int highest = 1;
    for (int level = 2; level <= GlobalData::LEVEL_COUNT; ++level)
        if (IsUnlocked(level)) highest = level;
    return highest;
}

void LevelListController::Start() {
    if (!GlobalData::DataLoaded) GlobalData::LoadLevelData();
    if (AudioClipManager::instance) AudioClipManager::instance->PlayMusic(MusicGame::menuMusic);
    int queued = LevelMapLink::TakeQueuedLevel();
    int shown = queued > 0 ? queued : HighestUnlocked();
    // Levels count from 1 and pages from 0: level 20 gives 19 / 20 = 0, level 21 gives page 1.
    ShowPage((shown - 1) / LEVELS_PER_PAGE);
    if (queued > 0) OpenPlayDialog(queued);
}

void LevelListController::ShowPage(int page) {
    // The clamp lets TurnPage step past either end and simply stay on that page.
    page_ = std::clamp(page, 0, PageCount() - 1);
    for (size_t i = 0; i < levelButtons.size(); ++i) {
        Button* button = levelButtons[i].get();
        if (!button) continue;
        // The first button on page 2 shows 2 * 20 + 0 + 1 = 41. Buttons past the last level are
        // hidden.
        int level = page_ * LEVELS_PER_PAGE + int(i) + 1;
        bool exists = level <= GlobalData::LEVEL_COUNT;
        button->gameObject()->SetActive(exists);
        if (!exists) continue;
        button->interactable = IsUnlocked(level);
        if (Text* label = SceneKit::ButtonLabel(button)) label->text = std::to_string(level);
        // The star row is found by its child name, so whoever builds the buttons must call it
        // "Stars".
        for (Transform* child : button->transform().children())
            if (child->gameObject()->name == "Stars")
                SceneKit::SetStars(child->gameObject(),
                                   Utilities::PlayerPrefs::GetInt("LevelStar-" + std::to_string(level), 0));
    }
    if (Text* label = pageLabel.get())
        label->text = std::to_string(page_ + 1) + " / " + std::to_string(PageCount());
}

void LevelListController::TurnPage(int step) {
    Click();
    ShowPage(page_ + step);
}

void LevelListController::OpenPlayDialog(int level) {
    dialogLevel_ = std::clamp(level, 1, GlobalData::LEVEL_COUNT);
    if (Text* title = dialogTitle.get()) title->text = "Level " + std::to_string(dialogLevel_);
    SceneKit::SetStars(dialogStars.get(),
                       Utilities::PlayerPrefs::GetInt("LevelStar-" + std::to_string(dialogLevel_), 0));
    if (Text* score = dialogScore.get())
        score->text = "Best " + std::to_string(Utilities::PlayerPrefs::GetInt(
                                    "LevelHighScore-" + std::to_string(dialogLevel_), 0));
    if (GameObject* dialog = playDialog.get()) {
        // The dimmer is the dialog's parent and must be active first, or the growing dialog would
        // stay hidden. A dialog placed directly under this object has no dimmer to switch.
        if (GameObject* dim = dialog->transform().parent()->gameObject(); dim != gameObject())
            dim->SetActive(true);
        SceneKit::Grow(dialog);
    }
}

void LevelListController::ClosePlayDialog() {
    GameObject* dialog = playDialog.get();
    if (!dialog || !dialog->activeSelf()) return;
    // The callback runs after the shrink, so it keeps a Ref and tests it again before use.
    Ref<GameObject> dim = dialog->transform().parent()->gameObject();
    SceneKit::Shrink(
        dialog,
        [dim] {
            if (GameObject* d = dim.get()) d->SetActive(false);
        },
        0.25f);
    // Cleared at once, not when the shrink ends: Play does nothing on a closing dialog, and the
    // next Escape goes home.
    dialogLevel_ = 0;
}

void LevelListController::PlayDialogLevel() {
    if (leaving_ || dialogLevel_ < 1) return;
    leaving_ = true;
    Click();
    // Mode and level are set before the load is requested, so they are in place when the game
    // scene starts.
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    GlobalData::SetCurrentLevel(dialogLevel_);
    LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
}

void LevelListController::BackToHome() {
    if (leaving_) return;
    leaving_ = true;
    Click();
    SceneManager::LoadScene(SceneNames::HomeScene);
}

void LevelListController::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (dialogLevel_ > 0)
        ClosePlayDialog();
    else
        BackToHome();
}
