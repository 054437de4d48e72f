/*
 * Drives the level map from frame to frame through a handful of flags. Start stretches the canvas
 * and sets the map loader going; Update then holds back until FinishedSetup, places the icon once,
 * starts the walk to a newly unlocked level and opens a queued dialog when no walk is under way. A
 * request for a dialog is stored by Queue and picked up by Update, so it can arrive before the map
 * is ready. Open has to come before the first Update, because the run and the last visit it hands
 * over decide where the icon starts. Waits, such as the walk or the play button's pop, run as
 * sequences beside Update.
 */
#include "scenes/LevelSelectController.h"

#include <algorithm>

#include "core/MovingQueue.h"
#include "data/MapData.h"
#include "data/ProgressStore.h"
#include "platform/Button.h"
#include "platform/Debug.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyedAnimation.h"
#include "platform/RectFollowsTransform.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "platform/Tween.h"
#include "scenes/AudioClipManager.h"
#include "scenes/BranchPairSetup.h"
#include "scenes/GameLink.h"
#include "scenes/GoalWords.h"
#include "scenes/LevelMapLink.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneNames.h"
#include "scenes/SelectLevel.h"
#include "scenes/UiAnimations.h"

namespace {
void PlayClick() {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

void PlayClip(GameObject* object, const std::string& clip) {
    if (!object) return;
    if (Animation* animation = object->GetComponent<Animation>()) animation->Play(clip);
}
}  // namespace

// A straight line through the height-to-width ratio: 1.333 gives 1.32, and each 0.446 more takes
// off 0.3, so 1080 x 1920 (ratio 1.778) gives about 1.02. The result is not clamped, and a size of
// zero or less gives 1 instead of a division by zero.
float LevelSelectController::MapCanvasStretch(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    float ratio = float(height) / float(width);
    return ((ratio - 1.333f) / -0.4460001f) * 0.3f + 1.32f;
}

void LevelSelectController::Awake() {
    // BackToHomeScene invokes this by its name, so the two strings have to stay the same.
    RegisterInvokable("GoHome", [] { SceneManager::LoadScene(SceneNames::HomeScene); });
}

void LevelSelectController::StretchMapCanvas() {
    // Recorded even when there is no canvas, so that Update does not try again on each frame for
    // the same size.
    stretchedFor_ = {float(Screen::width), float(Screen::height)};
    if (RectTransform* canvas = MapCanvas.get())
        canvas->transform().setLocalScale({MapCanvasStretch(Screen::width, Screen::height), 1, 1});
}

void LevelSelectController::Start() {
    StretchMapCanvas();
    FinishedPositioning = false;
    if (BranchPairSetup* loader = mapLoader.get()) loader->StartSetupMap();
    if (AudioClipManager::instance) AudioClipManager::instance->PlayMusic(MusicGame::menuMusic);
}

bool LevelSelectController::playDialogShown() const {
    const GameObject* menu = ConfirmPlayMenu.get();
    return menu && menu->activeSelf();
}

void LevelSelectController::PlaceIcon(Vector3 world) {
    GameObject* icon = SquirrelIcon.get();
    if (!icon) return;
    icon->transform().setPosition(world);
    // The rectangle follows the transform every frame; the focus below reads it now.
    if (auto* follow = icon->GetComponent<RectFollowsTransform>()) follow->Sync();
}

void LevelSelectController::Update() {
    // A resized window is a new screen shape, stretched for like the first one.
    if (stretchedFor_ != Vector2{float(Screen::width), float(Screen::height)}) StretchMapCanvas();
    // Until the buttons are filled there are no positions to place the icon by, and the back key
    // is not read either.
    if (!FinishedSetup) return;
    if (needPlayFadeIn) {
        needPlayFadeIn = false;
        PlayClip(FadeInScene.get(), "FadeIn");
    }
    if (Input::GetKeyDown(KeyCode::Escape) && !startingLevel_) {
        if (playDialogShown()) {
            // Back right after Play, while its button still pops: the level is called off too.
            if (playSequence_.running()) {
                // The sequence is stopped before its wait ends, so it never reaches the scene
                // load. The button is then freed again, since PlayGame had disabled it.
                StopSequence(playSequence_);
                if (Button* play = PlayButton.get()) play->interactable = true;
            }
            if (GameObject* popup = ConfirmPlayPopup.get()) Tween::Kill(popup);
            ConfirmPlayMenu->SetActive(false);
        } else if (SelectLevel::CancelPendingSelect()) {
            // A level was just pressed: its dialog is called off and the map stays.
        } else {
            SceneManager::LoadScene(SceneNames::HomeScene);
        }
    }
    if (!FinishedPositioning) {
        // Three starting places: just after a win the icon stands on the button before the new
        // level, ready to walk; with no visit yet it stands on the highest playable level;
        // otherwise it returns to the last visited one.
        if (run_->unlockedLevel != -1) {
            // A level without a button before it (level 1) starts the walk where it ends.
            GameObject* from = LastButton ? LastButton.get() : NewButton.get();
            if (from) PlaceIcon(from->transform().position() + ICON_OFFSET);
            // The unlock is used up here, so a later visit with the same run does not start from
            // the previous button again.
            run_->unlockedLevel = -1;
            if (GameObject* reached = NewButton.get())
                if (auto* level = reached->GetComponent<SelectLevel>()) RememberVisit(level->ID);
        } else if (LastVisit == -1) {
            if (HighestButton) PlaceIcon(HighestButton->transform().position() + ICON_OFFSET);
        } else {
            PlaceIcon(LastVisitLoc + ICON_OFFSET);
        }
        // Set before the walk begins, so the placement above happens once and cannot pull a
        // walking icon back.
        FinishedPositioning = true;
        if (GameObject* icon = SquirrelIcon.get())
            focusViewToCurrentObject(icon->GetComponent<RectTransform>());
    }
    // Scrolling is switched off for the length of the walk; MoveSquirrelIcon switches it on again
    // at its end.
    if (run_->walkToUnlocked) {
        run_->walkToUnlocked = false;
        if (ScrollRect* scroll = sr.get()) {
            scroll->StopMovement();
            scroll->setEnabled(false);
        }
        StartSequence(MoveSquirrelIcon());
    }
    // A dialog queued during the walk stays queued until the icon has arrived, as opening it moves
    // the icon to LastVisitLoc, which the walk updates last.
    if (needShowPlayDialog && FinishedSetup && FinishedMoveSquirrelIcon) OpenPlayDialog();
}

void LevelSelectController::OpenPlayDialog() {
    needShowPlayDialog = false;
    if (Text* level = LevelText.get()) level->text = WithCount(Tr("Level: {}"), QueuedLevel);
    if (Text* score = HighScoreText.get()) score->text = std::to_string(QueuedHighScore);
    // Before any press or walk there is no place to go back to.
    if (LastVisit != -1) PlaceIcon(LastVisitLoc + ICON_OFFSET);
    MapData data;
    const bool readable = data.LoadData(QueuedLevel);
    if (!readable)
        Debug::LogError("Level select: level " + std::to_string(QueuedLevel) + " could not be read");
    // A level that cannot be read has no bubble count to give; Play then shows why.
    if (Text* objective = ObjectiveText.get())
        objective->text =
            readable
                ? std::string(Tr(GoalWords::kObjective)) + "\n" +
                      WithCount(TrN("You have {} bubble.", "You have {} bubbles.", data.Moves), data.Moves)
                : std::string(Tr("This level could not\nbe loaded."));
    // With 2 stars, the images at 0 and 1 are shown and the one at 2 is hidden. All are set each
    // time, so none stays lit from the dialog of another level.
    for (size_t j = 0; j < HighestStars.size(); ++j)
        if (GameObject* star = HighestStars[j].get()) star->SetActive(int(j) < QueuedStar);
    if (GameObject* menu = ConfirmPlayMenu.get()) menu->SetActive(true);
    if (GameObject* popup = ConfirmPlayPopup.get()) {
        // A closing tween may still be shrinking the popup; it is ended so that it does not work
        // against the opening one, which starts from scale 0.
        Tween::Kill(popup);
        popup->transform().setLocalScale({0, 0, 0});
        Tween::Scale(popup, {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    }
}

void LevelSelectController::focusViewToCurrentObject(RectTransform* target) {
    RectTransform* content = rt.get();
    if (!content || !target) return;
    // Moves the content so the target ends up FOCUS_FROM_BOTTOM above the bottom. With the content
    // at 0, a target at 1000 gives -600; one at 200 gives 200, which is clamped to 0 so the view
    // does not pass the map's end.
    float y = content->anchoredPosition.y - (target->anchoredPosition.y - FOCUS_FROM_BOTTOM);
    y = std::clamp(y, CONTENT_LOWEST_Y, 0.f);
    content->anchoredPosition = {0, y};
}

Sequence LevelSelectController::MoveSquirrelIcon() {
    FinishedMoveSquirrelIcon = false;
    GameObject* icon = SquirrelIcon.get();
    GameObject* target = NewButton.get();
    if (icon && target)
        if (auto* queue = icon->GetComponent<MovingQueue>())
            queue->moveTo(target->transform().position() + ICON_OFFSET, 1, {0, 0, 0}, {}, 0);
    co_await Wait(1.1);
    // The button is looked up afresh, since the pointer taken before the wait may no longer be
    // valid. Its place is stored before the flag is set, so a waiting dialog finds the icon's new
    // home.
    if (GameObject* reached = NewButton.get()) LastVisitLoc = reached->transform().position();
    FinishedMoveSquirrelIcon = true;
    if (ScrollRect* scroll = sr.get()) scroll->setEnabled(true);
}

void LevelSelectController::Open(const LevelMapVisit& visit, RunState& run) {
    // Kept as a pointer, not a copy: the run must outlive this controller, and Update's changes to
    // it are seen by its owner.
    run_ = &run;
    LastVisit = visit.lastVisit;
    // A dialog level of 0 means that none was asked for.
    if (visit.dialog.level > 0) Queue(visit.dialog);
}

void LevelSelectController::Queue(const LevelMapVisit::Dialog& dialog) {
    // There is room for one dialog: a second request before the first has opened replaces it.
    needShowPlayDialog = true;
    QueuedLevel = dialog.level;
    QueuedStar = dialog.stars;
    QueuedHighScore = dialog.highScore;
}

void LevelSelectController::ShowPlayDialog(int level) {
    Queue(LevelMapVisit::Dialog::For(level));
    PlayClick();
}

void LevelSelectController::RememberVisit(int level) {
    LastVisit = level;
    LevelMapLink::NextVisit().lastVisit = level;
}

void LevelSelectController::Visited(int level, Vector3 buttonAt) {
    RememberVisit(level);
    // OpenPlayDialog puts the icon at this place, so it is set along with LastVisit.
    LastVisitLoc = buttonAt;
    ShowPlayDialog(level);
}

void LevelSelectController::PlayGame() {
    PlayClick();
    if (Button* play = PlayButton.get()) {
        PlayClip(play->gameObject(), "ButtonEffect");
        // Keeps a second press during the pop from starting another sequence.
        play->interactable = false;
    }
    playSequence_ = StartSequence(PlaySequence());
}

Sequence LevelSelectController::PlaySequence() {
    co_await Wait(UiAnimations::kButtonEffectSeconds);
    // From here the level is on its way: the back key no longer closes the dialog over it.
    startingLevel_ = true;
    PlayClip(FadeInScene.get(), "FadeOut");
    // Written before the load is asked for, so the game scene finds its level waiting.
    GameLink::NextGame() = GameSession::Puzzle(QueuedLevel);
    LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
}

void LevelSelectController::ClosePlayDialog() {
    GameObject* popup = ConfirmPlayPopup.get();
    if (!popup) return;
    Tween::Kill(popup);
    // The callback runs half a second later, so it holds a Ref and looks the menu up again. Until
    // then the menu stays active and playDialogShown still answers true.
    Ref<GameObject> menu = ConfirmPlayMenu;
    Tween::Scale(popup, {0, 0, 0}, 0.5f).SetEase(Ease::InBack).OnComplete([menu] {
        if (GameObject* m = menu.get()) m->SetActive(false);
    });
}

std::string LevelSelectController::LockedNoticeFor(int lockedLevel) {
    // Locked level 5 names level 4; the lower bound keeps level 1 from naming level 0.
    return WithCount(Tr("Win level {} to open this one"), std::max(1, lockedLevel - 1));
}

void LevelSelectController::ShowLockedNotice(int lockedLevel) {
    PlayClick();
    GameObject* notice = LockedNotice.get();
    if (!notice) return;
    if (Text* line = LockedNoticeText.get()) line->text = LockedNoticeFor(lockedLevel);
    notice->SetActive(true);
    // Another press keeps the line up for its own full time.
    if (lockedNoticeSequence_.running()) StopSequence(lockedNoticeSequence_);
    lockedNoticeSequence_ = StartSequence(HideLockedNotice());
}

Sequence LevelSelectController::HideLockedNotice() {
    co_await Wait(LOCKED_NOTICE_SECONDS);
    if (GameObject* notice = LockedNotice.get()) notice->SetActive(false);
}

void LevelSelectController::BackToHomeScene() {
    PlayClick();
    PlayClip(BackButton.get(), "ButtonEffect100");
    // The delay lets the button's effect play out before the scene changes.
    Invoke("GoHome", UiAnimations::kButtonEffectSeconds);
}
