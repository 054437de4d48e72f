// The end of a game: bonus shots, stars, stored progress, the win and lose menus' sequences,
// continuing an endless run, and the power-ups' effect on play.
#include <algorithm>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "core/GameplaySound.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {

void Hide(Bubble* b) {
    if (!b) return;
    b->StopAllSequences();
    b->isMoving = false;
    b->gameObject()->SetActive(false);
}
}  // namespace

void GameplayController::ShowPlayField(bool shown) {
    view.ShowPlayParts(shown);
    // The bullets are not under the launcher's object; left alone they would float in the grass
    // beside the menu where the cat and launcher were. By the time a menu opens they are at rest.
    for (auto* bullet : {&_loadedBubble, &_waitingBubble})
        if (Bubble* b = bullet->get()) b->gameObject()->SetActive(shown);
}

Sequence GameplayController::StartVictorySequence() {
    GameManager* game = GameState::record();
    if (!game) co_return;
    for (auto& shot : _flyingBubbles) {
        if (!shot) continue;
        Hide(shot.get());
        game->RemainBubbleShoot += 1;
    }
    _flyingBubbles.clear();
    KeepResultsStored();

    // A freed dragon's bird sets isComplete when its release ends. A board cleared without one
    // (or a release that never reports) must not hold the results back.
    float waited = 0;
    while (!game->isComplete && game->CurrentResource > 0 &&
           waited < LONGEST_BIRD_RELEASE + BIRD_RELEASE_MARGIN) {
        co_await NextFrame();
        waited += Time::deltaTime;
        KeepResultsStored();
    }

    for (auto* slot : {&_loadedBubble, &_waitingBubble}) {
        if (!*slot) continue;
        Hide(slot->get());
        slot->reset();
        game->RemainBubbleShoot += 1;
    }
    if (needUpdateHUD) {
        UpdateHUD();
        needUpdateHUD = false;
    }
    view.SetCatState("state3", true);
    KeepResultsStored();

    Vector3 from = WaitingPosition ? WaitingPosition->transform().position() : Vector3{};
    while (game->RemainBubbleShoot >= 1) {
        GameObject* object = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME).Spawn(BubblePrefab, from);
        if (Bubble* bonus = object ? object->GetComponent<Bubble>() : nullptr) {
            object->transform().setLocalScale({playField.BUBBLE_SCALE, playField.BUBBLE_SCALE, 1});
            bonus->SetBubbleColor(Random::Range(1, 7), 0, false);
            StartScoringSequence(bonus->shootUp(GameRules::BONUS_BUBBLE_POINTS),
                                 GameRules::BONUS_BUBBLE_POINTS);
        }
        game->RemainBubbleShoot -= 1;
        co_await Wait(0.1);
        KeepResultsStored();
    }
    // The results are taken from the final score: 1.5 s after the last throw, or once the last
    // bonus bubble (and every bubble still falling) has scored, whichever is later.
    co_await Wait(1.5);
    while (PointsToCome()) co_await NextFrame();

    int stars = SettlePuzzleResults();
    if (state.WinAsksForRating() && gameSceneController)
        gameSceneController->ShowRateMenu(ShowWinMenuSequence(stars, stars));
    else
        StartSequence(ShowWinMenuSequence(stars, stars));
}

void GameplayController::OpenMenu(const Ref<GameObject>& menu, std::function<void()> opened) {
    IGameSceneController* flow = gameSceneController.get();
    if (flow && flow->PopupBackground) flow->PopupBackground->SetActive(true);
    ShowPlayField(false);
    if (!menu) {
        // Without a menu object the callback still runs, at once, so a win can still reach
        // endSettled.
        if (opened) opened();
        return;
    }
    // Shrunk to nothing before it is activated, so the menu does not flash at full size before the
    // tween starts.
    menu->transform().setLocalScale({0, 0, 0});
    menu->SetActive(true);
    TweenHandle grow = Tween::Scale(menu.get(), {1, 1, 1}, 0.5f).SetEase(Ease::OutBack);
    if (opened) grow.OnComplete(std::move(opened));
}

Sequence GameplayController::ShowWinMenuSequence(int star, int) {
    co_await Wait(0.1);
    view.ClearFlyingCoins();
    Ref<GameObject> menu = gameSceneController ? gameSceneController->WinMenu : Ref<GameObject>{};
    OpenMenu(menu, [this, star] {
        endSettled = true;
        StartSequence(ShowStarAndCoin(star));
    });
    GameplaySound::Play(GameplaySound::sfxVictory3);
    if (session.mode == GlobalData::PUZZLE_MODE && view.FireworkPrefab) StartSequence(SpitFirework(0.6f, 0));
}

Sequence GameplayController::ShowStarAndCoin(int star) {
    for (int i = 0; i < std::min(star, 3); ++i) {
        GameplaySound::PlayWinStar(i);
        view.ShowStar(i);
        co_await Wait(0.5);
        view.SparkleStar(i);
    }
}

Sequence GameplayController::SpitFirework(float waitDelay, int) {
    co_await Wait(waitDelay);
    while (gameEnded) {
        view.LaunchFirework();
        co_await Wait(0.2);
    }
}

Sequence GameplayController::StartEndlessVictorySequence() {
    GameManager* game = GameState::record();
    if (!game) co_return;
    state.EndEndlessLevel();
    view.ShowEndlessResults(*game);
    view.SetCatState("state3", true);
    for (int i = 0; i < 10; ++i) {
        Vector3 at = LoadedPosition ? LoadedPosition->transform().position() : Vector3{};
        Vector3 turn = LoadedPosition ? LoadedPosition->transform().eulerAngles() : Vector3{};
        if (GameObject* object = Instantiate(BubblePrefab, at, turn))
            if (Bubble* b = object->GetComponent<Bubble>()) {
                object->transform().setLocalScale({playField.BUBBLE_SCALE, playField.BUBBLE_SCALE, 1});
                b->SetBubbleColor(Random::Range(1, 10), 0, false);
                StartSequence(b->shootUp(0));
            }
        co_await Wait(0.1);
    }
    co_await Wait(0.1);
    StartSequence(ShowWinMenuSequence(0, 3));
}

Sequence GameplayController::StartDefeatSequence() {
    if (session.mode == GlobalData::ENDLESS_MODE) {
        // An endless run always ends here: a score beyond the best (reached since the last level
        // won) is the new best.
        state.EndEndlessRun();
        co_await Wait(2);
    }
    UpdateHUD();
    co_await Wait(0.5);
    GameplaySound::Play(GameplaySound::sfxFailed1);
    view.SetCatState("state4", false);
    co_await Wait(1.2);

    Ref<GameObject> menu = gameSceneController ? gameSceneController->LoseMenu : Ref<GameObject>{};
    OpenMenu(menu, nullptr);
    GameManager* game = GameState::record();
    int score = game ? game->CurrentScore : 0;
    int step = score / 30;
    co_await Wait(0.5);
    int shown = 0;
    while (shown < score && step > 0) {
        shown += step;
        view.ShowLoseScore(shown);
        co_await NextFrame();
    }
    view.ShowLoseScore(score);
    endSettled = true;
}

void GameplayController::PowerUp(int id) {
    if (id == 0 || id == 1) {
        int kind = id == 0 ? 27 : 26;
        if (_loadedBubble) {
            _loadedBubble->SetBubbleColor(kind, 0, false);
            if (_shootArrow) _shootArrow->UpdateDotColor(kind);
        } else if (_waitingBubble) {
            _waitingBubble->SetBubbleColor(kind, 0, false);
        }
    } else if (id == 2) {
        _arrowUpgraded = true;
    } else if (id == 3) {
        state.AddShots(GameRules::BOUGHT_SHOTS);
    }
}

// The game goes on after an end: its outcome is undone and the play field and pause button return.
void GameplayController::ResumePlay() {
    gameEnded = false;
    gamePaused = false;
    endSettled = false;
    state.rules.Resume();
    if (gameSceneController) gameSceneController->SetPauseButtonInteractable(true);
    ShowPlayField(true);
}

void GameplayController::ContinuePlayEndless(float boardBoost) {
    if (!GameState::record()) return;
    ResumePlay();
    const bool addsColour = state.NextEndlessLevel();
    view.ShowLevelLabels(session);
    if (_bubbleBoard) {
        _bubbleBoard->session = session;
        if (addsColour) _bubbleBoard->increaseBubbleType();
        _bubbleBoard->ResetBoardPosition();
        _bubbleBoard->transform().Translate({0, boardBoost, 0});
    }
}
