/*
 * Turns the game's power meter into a slider, a set of enabled buttons and a panel where a power
 * is picked. Update feeds the meter and redraws when it changes; UpdatePower works out the phase
 * and ActivePowerButton applies it. Opening the panel sets the game's gamePaused flag and closing
 * it puts the earlier value back, so ShowPowerPanel and HidePowerPanel belong in pairs.
 */
#include "gameplay/PowerUpController.h"

#include "gameplay/GameplayController.h"
#include "gameplay/IGameSceneController.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Slider.h"

void PowerUpController::Awake() { Instance = this; }

void PowerUpController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PowerUpController::Start() {
    if (PowerUpSelectPanel) PowerUpSelectPanel->SetActive(false);
    UpdatePower();
}

void PowerUpController::Update() {
    // Points scored while playing feed the meter; the points of the end of a game do not.
    GameplayController* game = GameplayController::Instance;
    // The P key (a controller's right shoulder) is the meter's button for keyboard players.
    if (Input::GetKeyDown(KeyCode::P) && PowerButton && PowerButton->interactable &&
        PowerButton->gameObject()->activeInHierarchy() && PowerUpSelectPanel &&
        !PowerUpSelectPanel->activeSelf())
        ShowPowerPanel();
    if (!game || !GameState::record()) return;
    // A feed that changes nothing needs no redraw, except after the end of the game, when the
    // buttons must still go off.
    if (!game->state.FeedPowerMeter(game->gameStarted && !game->gameEnded)) {
        if (game->gameEnded) UpdatePower();
        return;
    }
    UpdatePower();
}

// Returns a reference, so assigning to it changes the game's own meter, or the local noGame_ when
// there is no game.
float& PowerUpController::progress() {
    GameplayController* game = GameplayController::Instance;
    return game ? game->state.powerMeter.progress : noGame_;
}

void PowerUpController::UpdatePower() {
    GameplayController* game = GameplayController::Instance;
    if (game && game->gameEnded) {
        ActivePowerButton(-1);
        return;
    }
    // While the panel holds the game paused, this keeps the power button off as ShowPowerPanel
    // left it.
    if (game && game->gamePaused) return;
    if (PowerFiller) PowerFiller->SetValueWithoutNotify(progress());
    const int phase = GameRules::PowerMeter::Phase(progress());
    if (phase == 1) progress() = PROGRESS_FULL;  // the last feed may have passed full
    ActivePowerButton(phase);
}

// Phase -1 turns everything off, 0 allows the wild and the bomb, and 1 allows all four powers.
void PowerUpController::ActivePowerButton(int phase) {
    auto set = [](Ref<Button>& button, bool on) {
        if (button) button->interactable = on;
    };
    set(PowerButton, phase >= 0);
    set(BtnBomb, phase >= 0);
    set(BtnWild, phase >= 0);
    set(BtnUpgradeArrow, phase >= 1);
    set(BtnMoreTurn, phase >= 1);
}

void PowerUpController::ShowPowerPanel() {
    if (PowerUpSelectPanel) PowerUpSelectPanel->SetActive(true);
    if (PowerButton) PowerButton->interactable = false;
    GameplayController* game = GameplayController::Instance;
    // The earlier state is remembered so that closing the panel does not resume a game that was
    // already paused.
    gameplayStatePaused = game && game->gamePaused;
    if (game) game->gamePaused = true;
    // Its pause would only resume the game this panel holds paused, with the panel still open.
    if (game && game->gameSceneController) game->gameSceneController->SetPauseButtonInteractable(false);
}

void PowerUpController::HidePowerPanel() {
    if (PowerUpSelectPanel) PowerUpSelectPanel->SetActive(false);
    if (GameplayController* game = GameplayController::Instance) {
        // This must come before UpdatePower, which returns early while the game is paused and
        // would leave the buttons as they were.
        game->gamePaused = gameplayStatePaused;
        if (!game->gamePaused && !game->gameEnded && game->gameSceneController)
            game->gameSceneController->SetPauseButtonInteractable(true);
    }
    UpdatePower();
}

void PowerUpController::ChoosePower(int power) {
    if (GameplayController* game = GameplayController::Instance) game->PowerUp(power);
    progress() = GameRules::PowerMeter::Spent(progress(), power);
    HidePowerPanel();
    UpdatePower();
}
