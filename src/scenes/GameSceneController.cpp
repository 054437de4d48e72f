#include "scenes/GameSceneController.h"

#include "data/OwnLevelPlay.h"
#include "data/ProgressStore.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IAdsController.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyedAnimation.h"
#include "platform/SceneManager.h"
#include "platform/SceneryFreeze.h"
#include "platform/Time.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameLink.h"
#include "scenes/LeaveButton.h"
#include "scenes/LevelMapLink.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/MusicGame.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"

namespace {
void ClickSound() {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

void PlayButtonEffect(const Ref<Button>& button) { SceneKit::PlayButtonEffect(button.get()); }

bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

void Hide(const Ref<GameObject>& object) {
    if (GameObject* o = object.get()) o->SetActive(false);
}

bool TappedThisFrame() {
    bool tapped = Input::GetMouseButtonDown(0);
    // The loop stops at the first touch that began this frame; fingers held from earlier frames do
    // not count.
    for (int i = 0; i < Input::touchCount() && !tapped; ++i)
        tapped = Input::GetTouch(i).phase == TouchPhase::Began;
    return tapped;
}

// Package names are letters, digits, dots and underscores; anything else is escaped so that a
// strange name cannot change what the link points at.
std::string EscapeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char would be undefined for isalnum and would index
    // hex out of range after the shift.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '.' || c == '_' || c == '-') {
            out += char(c);
        } else {
            // High nibble first, then low: '&' is 0x26, so it becomes %26.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

void GameSceneController::Awake() {
    instance = this;
    // These strings must match the ones given to Invoke and IsInvoking in the button handlers, or
    // the delayed action and its repeat guard lose their target.
    RegisterInvokable("PauseGame", [this] { PauseGame(); });
    RegisterInvokable("RestartLevel", [this] { RestartLevel(); });
    RegisterInvokable("GoToHomeScene", [this] { GoToHomeScene(); });
}

void GameSceneController::OnDestroy() {
    if (instance == this) instance = nullptr;
    SceneryFreeze::End();
}

void GameSceneController::Start() {
    instance = this;
    if (GameObject* cover = FadeObject.get()) cover->SetActive(true);
    // The manager begins the game music a second after this request.
    if (AudioClipManager::instance) AudioClipManager::instance->PlayMusic(MusicGame::gameMusic);
    StartSequence(StartGame());
    LevelMapLink::ClearUnlockNotice();
    if (IAdsController::ads) IAdsController::ads->RequestInterstitial();
}

Sequence GameSceneController::StartGame() {
    co_await Wait(0);
    if (gamePlayController) gamePlayController->StartGame();
}

// Does nothing without a cover. The cover is activated before its animation is looked up, so one
// with no Animation still appears, just without the clip.
void GameSceneController::PlayFade(const char* clip) {
    GameObject* cover = FadeObject.get();
    if (!cover) return;
    cover->SetActive(true);
    if (auto* animation = cover->GetComponent<Animation>()) animation->Play(clip);
}

void GameSceneController::ShowGameScene() { PlayFade("FadeIn"); }

void GameSceneController::PauseGame() {
    GameplayController* game = gamePlayController.get();
    if (!game || game->gameEnded) return;
    if (game->gamePaused) {
        if (pauseMenuClosing_ && PauseMenu) {
            // Asked again while the menu shrinks (the back key pressed quickly): it opens again,
            // so presses alternate as they look, and play stays paused.
            pauseMenuClosing_ = false;
            SceneKit::Grow(PauseMenu.get(), {}, PAUSE_MENU_SECONDS);
            return;
        }
        // Play stays paused until the menu is gone.
        Ref<GameplayController> gameRef = game;
        Ref<GameObject> background = PopupBackground;
        Ref<Button> pause = PauseButton;
        Ref<GameSceneController> self = this;
        pauseMenuClosing_ = PauseMenu != nullptr;
        SceneKit::Shrink(
            PauseMenu.get(),
            [gameRef, background, pause, self] {
                if (GameplayController* g = gameRef.get()) g->gamePaused = false;
                SceneryFreeze::End();
                Hide(background);
                if (Button* b = pause.get()) b->interactable = true;
                if (GameSceneController* c = self.get()) c->pauseMenuClosing_ = false;
            },
            PAUSE_MENU_SECONDS);
        if (!PauseMenu) {
            game->gamePaused = false;
            SceneryFreeze::End();
            SetPauseButtonInteractable(true);
        }
        return;
    }
    game->gamePaused = true;
    // The world behind the menu holds still with play; the menu, its dimmer and the button that
    // opened it (whose press effect may still be running) keep moving.
    SceneryFreeze::Begin(
        {PauseMenu.get(), PopupBackground.get(), PauseButton ? PauseButton->gameObject() : nullptr});
    if (GameObject* background = PopupBackground.get()) background->SetActive(true);
    SceneKit::Grow(PauseMenu.get(), {}, PAUSE_MENU_SECONDS);
    SetPauseButtonInteractable(false);
}

void GameSceneController::SetPauseButtonInteractable(bool interactable) {
    if (PauseButton) PauseButton->interactable = interactable;
}

void GameSceneController::PauseButtonAction() {
    ClickSound();
    PlayButtonEffect(PauseButton);
    Invoke("PauseGame", 0.1f);
}

void GameSceneController::ResumeButtonAction() {
    // A second press before the first takes effect would open the menu again.
    if (IsInvoking("PauseGame")) return;
    ClickSound();
    PlayButtonEffect(ResumeButton);
    Invoke("PauseGame", 0.3f);
}

void GameSceneController::Button_Restart() {
    // Both names are checked because either action leaves the scene: Home pressed within 0.3
    // seconds of Restart is dropped, and the other way round.
    if (IsInvoking("RestartLevel") || IsInvoking("GoToHomeScene")) return;
    ClickSound();
    PlayButtonEffect(RestartButton);
    Invoke("RestartLevel", 0.3f);
}

void GameSceneController::HomeButtonAction() {
    if (IsInvoking("RestartLevel") || IsInvoking("GoToHomeScene")) return;
    ClickSound();
    PlayButtonEffect(HomeButton);
    Invoke("GoToHomeScene", 0.3f);
}

void GameSceneController::DoAction(int index) {
    ClickSound();
    if (actionPending_) return;
    // Playing on is no move to another game: no card comes between.
    if (index == SECOND_CHANCE_ACTION) {
        GameplayController* game = gamePlayController.get();
        if (game && game->TakeSecondChance()) {
            Hide(PopupBackground);
            Hide(LoseMenu);
        }
        return;
    }
    actionPending_ = true;
    StartSequence(WaitToShowInterstitial(index));
}

Sequence GameSceneController::WaitToShowInterstitial(int index) {
    if (IAdsController* ads = IAdsController::ads) {
        GameplayController* game = gamePlayController.get();
        // Players marked as rated skip the interstitial; ShowRate sets that mark.
        if (!(game && game->isRated)) ads->ShowInterstitial();
        while (IAdsController::ads && IAdsController::ads->_isInterstitialopen) co_await NextFrame();
    }
    switch (index) {
        case 2:
            GoToHomeScene();
            break;
        case 1:
            RestartLevel();
            break;
        case 0:
            NextLevel(0);
            break;
        default:
            break;
    }
    // An endless game goes on in this scene, and its next end may ask again.
    actionPending_ = false;
}

GameSession GameSceneController::Session() const {
    const GameplayController* game = gamePlayController.get();
    return game ? game->session : GameLink::NextGame();
}

void GameSceneController::RestartLevel() {
    if (leaving_) return;
    leaving_ = true;
    // The same level again; an endless run starts again from its first level.
    const GameSession session = Session();
    GameLink::NextGame() = session.puzzle() ? session : GameSession::Endless();
    LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, session.puzzle());
}

void GameSceneController::NextLevel(float boardBoost) {
    if (Session().puzzle()) {
        if (!OwnLevelPlay::Of(Session())) LevelMapLink::ShowPlayDialog(Session().level + 1);
        GoToHomeScene();
        return;
    }
    Hide(PopupBackground);
    Hide(WinMenu);
    Hide(LoseMenu);
    if (gamePlayController) gamePlayController->ContinuePlayEndless(boardBoost);
}

void GameSceneController::GoToHomeScene() {
    if (leaving_) return;
    leaving_ = true;
    needShowFade = true;
    SceneManager::LoadScene(LeaveButton::For(Session()).scene);
}

void GameSceneController::UpdateBackClick() {
    GameplayController* game = gamePlayController.get();
    if (game && !game->levelError.empty()) {
        GoOnFromLevelError();
        return;
    }
    // A chosen menu action waits for its card; the key that closes the card must not override it.
    if (actionPending_) return;
    if (Shown(RateMenu))
        HideRateMenu();
    else if (Shown(LoseMenu) || Shown(WinMenu))
        GoToHomeScene();
}

void GameSceneController::ShowRateMenu(Sequence onHide) {
    // Stored before the menu is tested, because HideRateMenu may run right below and start it.
    queuedSequence = std::move(onHide);
    if (GameObject* background = PopupBackground.get()) background->SetActive(true);
    if (RateMenu)
        SceneKit::Grow(RateMenu.get(), {}, PAUSE_MENU_SECONDS);
    else
        HideRateMenu();  // a scene without the prompt goes straight on
}

void GameSceneController::HideRateMenu() {
    Hide(RateMenu);
    if (queuedSequence) StartSequence(std::move(queuedSequence));
    // Emptied so that hiding the menu a second time cannot start the same sequence again.
    queuedSequence = Sequence();
}

std::string GameSceneController::RateLink(const std::string& packageName) const {
    if (packageName.empty()) return {};
    return "https://" + storeHost + "/store/apps/details?id=" + EscapeQueryValue(packageName);
}

void GameSceneController::ShowRate() {
    std::string link = IAdsController::ads ? RateLink(IAdsController::ads->packageName) : std::string();
    if (link.empty())
        Debug::Log("No rate link available!");
    else
        Device::OpenURL(link);
    if (GameplayController* game = gamePlayController.get()) game->isRated = true;
    ProgressStore::SetRated();
    ProgressStore::Save();
    HideRateMenu();
}

void GameSceneController::Update() {
    // The request is for the next game scene; the one that made it is on its way out.
    if (needShowFade && !leaving_) {
        needShowFade = false;
        PlayFade("FadeOut");
    }
    GameplayController* game = gamePlayController.get();
    if (game && !game->levelError.empty()) {
        // The error panel stays until the player asks to go on; a tap already on its way
        // does not skip it.
        errorShownFor_ += Time::deltaTime;
        if (errorShownFor_ >= 0.3f && (TappedThisFrame() || Input::GetKeyDown(KeyCode::Return)))
            GoOnFromLevelError();
        return;
    }
}

void GameSceneController::GoOnFromLevelError() {
    // A tap and the back key can both arrive here, and only the first loads the map.
    if (leaving_) return;
    leaving_ = true;
    LoadingSceneController::AsyncLoadScene(SceneNames::LevelSelect, true);
}
