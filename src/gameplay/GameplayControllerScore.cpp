// Score, combo, star bar, shots left, the pop and drop lists and the end of a game.
#include <algorithm>
#include <cstdint>
#include <string>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "core/EventLog.h"
#include "core/GameplaySound.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"
#include "platform/Random.h"

namespace {
// Compares pointers, so two bubbles with the same colour or cell still count as different ones.
bool Holds(const std::vector<Ref<Bubble>>& list, const Bubble* b) {
    return std::any_of(list.begin(), list.end(), [b](const Ref<Bubble>& r) { return r.get() == b; });
}
std::string Cell(const Bubble* b) {
    return std::to_string(b->_positionX) + " " + std::to_string(b->_positionY);
}
}  // namespace

// The shots shown are the waiting and the loaded bubble, so 0 to 2, handed over beside the game
// record. The star bar is redrawn only after needUpdateStar has been raised, as GiveBubblePoint
// does, and the flag drops here so that an unchanged bar is left alone.
void GameplayController::UpdateHUD() {
    GameManager* game = GameState::record();
    if (!game) return;
    view.ShowScore(*game, (_waitingBubble ? 1 : 0) + (_loadedBubble ? 1 : 0));
    if (needUpdateStar) {
        view.ShowStarBar(*game, session.mode);
        needUpdateStar = false;
    }
}

// The points logged are those GivePoints returns, which need not be the p asked for. The HUD and
// the star bar are only flagged here, not redrawn.
void GameplayController::GiveBubblePoint(int p) {
    GameManager* game = GameState::record();
    if (!game) return;
    const int points = GameRules::GivePoints(*game, p);
    needUpdateStar = true;
    needUpdateHUD = true;
    EventLog::Record("score +" + std::to_string(points) + " = " + std::to_string(game->CurrentScore));
}

void GameplayController::SetComboCount(int inc) {
    GameManager* game = GameState::record();
    if (!game) return;
    game->ComboCount = inc;
    // A second pop in a row onwards is a combo the player feels.
    if (inc >= 2) GameplaySound::Buzz(GameplaySound::kComboBuzzMs);
    // Without a loaded bubble the upgrade lapses; nothing here holds it for the next one. A draw
    // of 0 gives kind 26, any other draw 27.
    if (GameRules::ComboUpgradesBullet(inc) && _loadedBubble) {
        int kind = Random::Range(0, 2) == 0 ? 26 : 27;
        _loadedBubble->SetBubbleColor(kind, 0, false);
        EventLog::Record("bullet upgraded " + std::to_string(kind));
    }
}

// FreeDragon decides from the record and the mode whether this rescue also clears the board; if it
// does, whatever still hangs there is dropped.
void GameplayController::IncreaseResource() {
    GameManager* game = GameState::record();
    if (!game) return;
    const bool boardFreed = GameRules::FreeDragon(*game, session.mode);
    needUpdateHUD = true;
    if (boardFreed) {
        if (_bubbleBoard) _bubbleBoard->DropEveryThing();
        GameplaySound::Play(GameplaySound::sfxVictory1);
    }
}

void GameplayController::SpawnCoinAt(Vector3 position) {
    if (ShopController::Instance) ShopController::Instance->SpawnCoinAt(position);
}

// The HUD is redrawn at once, so it must come after LoseShot has changed the count.
void GameplayController::ReduceShootTrigger() {
    GameManager* game = GameState::record();
    if (!game) return;
    view.ShowLostShot();
    GameRules::LoseShot(*game);
    EventLog::Record("shot lost, " + std::to_string(game->RemainBubbleShoot) + " left");
    UpdateHUD();
}

// A bubble enters at most one of the two lists, and only once: whichever takes it first keeps it.
// Without both checks it could be popped and dropped in the same pass and score twice.
void GameplayController::AddBubbleToKillList(Bubble* b) {
    if (!b || Holds(KillList, b) || Holds(DropList, b)) return;
    KillList.emplace_back(b);
}

void GameplayController::AddBubbleToDropList(Bubble* b) {
    if (!b || Holds(KillList, b) || Holds(DropList, b)) return;
    DropList.emplace_back(b);
}

void GameplayController::ExecuteBubbleLists() {
    // The pops may hand over more bubbles; those wait for the next call.
    std::vector<Ref<Bubble>> kills = std::move(KillList), drops = std::move(DropList);
    // A moved-from vector is only promised to be valid, so both are emptied outright before kill()
    // or drop() can add to them.
    KillList.clear();
    DropList.clear();
    for (auto& b : kills) {
        if (!b) continue;
        EventLog::Record("pop " + std::to_string(b->ID) + " at " + Cell(b.get()));
        // The points travel with the sequence so that ExpectedFinalScore can count them while it
        // is still running.
        StartScoringSequence(b->kill(), Bubble::POP_POINTS);
    }
    GameplaySound::Play(GameplaySound::sfxTouched);
    for (auto& b : drops) {
        if (!b) continue;
        EventLog::Record("drop " + std::to_string(b->ID) + " at " + Cell(b.get()));
        StartScoringSequence(b->drop(), Bubble::POP_POINTS);
    }
}

bool GameplayController::HasAnyChance() const {
    return !_flyingBubbles.empty() || bool(_loadedBubble) || bool(_waitingBubble);
}

// gameEnded goes up before the sequence starts; the power meter and the shop read it to stop
// feeding and selling.
void GameplayController::AnnounceVictory() {
    gameEnded = true;
    state.rules.Win();
    if (gameSceneController) gameSceneController->SetPauseButtonInteractable(false);
    GameManager* game = GameState::record();
    EventLog::Record("victory score " + std::to_string(game ? game->CurrentScore : 0));
    GameplaySound::Buzz(GameplaySound::kWinBuzzMs);
    if (session.mode == GlobalData::GameMode::PUZZLE_MODE)
        StartSequence(StartVictorySequence());
    else
        StartSequence(StartEndlessVictorySequence());
}

void GameplayController::AnnounceDefeated() {
    gameEnded = true;
    state.rules.Lose();
    if (gameSceneController) gameSceneController->SetPauseButtonInteractable(false);
    GameManager* game = GameState::record();
    EventLog::Record("defeat score " + std::to_string(game ? game->CurrentScore : 0));
    defeatSequence_ = StartSequence(StartDefeatSequence());
}
