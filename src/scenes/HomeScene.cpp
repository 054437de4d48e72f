/*
 * Runs the home screen's two start buttons, its music and its back key. A start handler plays the
 * click and the button's animation, then waits START_DELAY before a scheduled function loads the
 * next scene. Both handlers share starting_, which is not cleared here, so the first press wins
 * and later ones on either button are ignored until the screen is made anew.
 */
#include "scenes/HomeScene.h"

#include "data/GlobalData.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/KeyedAnimation.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameLink.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/MusicGame.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"

namespace {
void Press(const Ref<Animation>& button) {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
    if (Animation* animation = button.get()) animation->Play("ButtonEffect");
}
}  // namespace

void HomeScene::Awake() {
    // Invoke finds its function by this string, so each name must match the one a start handler
    // passes.
    RegisterInvokable("beginPuzzleGame", [this] { beginPuzzleGame(); });
    RegisterInvokable("beginEndlessGame", [this] { beginEndlessGame(); });
}

void HomeScene::Start() {
    // Guarded by the flag, so coming back to this screen does not load the levels again.
    if (!GlobalData::DataLoaded) GlobalData::LoadLevelData();
    if (AudioClipManager::instance) AudioClipManager::instance->PlayMusic(MusicGame::menuMusic);
}

void HomeScene::Update() {
    // At release, and only of a press made here: the press that left the map for this screen
    // is released here too, and must not end the game as well.
    if (Input::GetKeyDown(KeyCode::Escape)) backPressed_ = true;
    if (Input::GetKeyUp(KeyCode::Escape) && backPressed_) Device::Quit();
}

void HomeScene::StartPuzzleGame() {
    if (starting_) return;
    starting_ = true;
    Press(StartButton);
    Invoke("beginPuzzleGame", START_DELAY);
}

void HomeScene::StartEndlessGame() {
    if (starting_) return;
    starting_ = true;
    Press(StartEndlessButton);
    Invoke("beginEndlessGame", START_DELAY);
}

void HomeScene::beginPuzzleGame() { LoadingSceneController::AsyncLoadScene(SceneNames::LevelSelect, true); }

void HomeScene::beginEndlessGame() {
    // The session is set before the load starts, so it is in place when the game scene is made;
    // the puzzle start sets none here.
    GameLink::NextGame() = GameSession::Endless();
    LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
}
