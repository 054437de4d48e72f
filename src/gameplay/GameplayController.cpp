/*
 * Runs one game of either mode: StartGame sets up field, record and board, two opening sequences
 * bring the camera into place, and Update then drives bullets, input and HUD each frame. Flags
 * pass control along: callStarted lets Update work, allLoadingDone marks the opening as begun,
 * startGamePhase1Ended hands over to the second phase and gameStarted opens play. The numbers live
 * in `state` and their display in `view`; this code calls both in the order they need. A board
 * that never reports itself loaded leaves the game waiting before the opening.
 */
#include "gameplay/GameplayController.h"

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "core/MovingQueue.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "gameplay/ArrowController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/ShopController.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"

GameplayController::GameplayController() = default;
GameplayController::~GameplayController() = default;

void GameplayController::Awake() {
    Instance = this;
    // Update returns at once until StartGame has finished and set this.
    callStarted = false;
}

void GameplayController::OnDestroy() {
    // Another controller may have become the Instance since; its pointer must not be cleared.
    if (Instance == this) Instance = nullptr;
}

void GameplayController::SetupPlayField() {
    Camera* camera = Camera::main();
    // Read the scene's half-height before the game sets its own.
    float h = camera ? camera->orthographicSize.get() : 4.f;
    // The casts keep the fraction. A 450 by 800 screen with half-height 4 gives 0.5625 * 4 = 2.25
    // as the field's half-width.
    float r = float(Screen::width) / float(Screen::height);
    float a = r * h;
    playField = PlayField::ForHalfWidth(a);
    // StartGame calls this before it makes the board, so the board starters hand the field over
    // again themselves.
    if (_bubbleBoard) _bubbleBoard->playField = playField;
    if (camera) camera->orthographicSize = 4.f;
    playFieldWidth_ = Screen::width;
    playFieldHeight_ = Screen::height;
}

void GameplayController::StartPuzzleBoard() {
    if (view.txtRemain) view.txtRemain->sortingOrder = 1;
    state.BeginPuzzle();

    GameObject* boardObject = Instantiate(ModePuzzlePrefab);
    if (!boardObject) {
        Debug::LogError("The game scene has no puzzle board template");
        return;
    }
    // The true keeps the board where the template put it in the world, whatever the attach point's
    // own position.
    if (BoardAttachPoint) boardObject->transform().SetParent(&BoardAttachPoint->transform(), true);
    _bubbleBoard = boardObject->GetComponent<IBubbleBoard>();
    if (!_bubbleBoard) {
        Debug::LogError("The puzzle board template carries no board");
        return;
    }
    // Field and session are handed over before InitBubbleBoard, so the board has them when it
    // builds itself.
    _bubbleBoard->playField = playField;
    _bubbleBoard->session = session;
    _bubbleBoard->InitBubbleBoard();

    MapData* map = _bubbleBoard->getMapData();
    if (!map) {
        int level = session.level;
        levelError = GlobalData::LevelLoadError(level);
        // The loader may have no error to report for a number it simply does not know, and the
        // panel needs some reason to show.
        if (levelError.empty())
            levelError = "level " + std::to_string(level) + " is not in the level catalog";
        Debug::LogError("The puzzle board has no level data for level " + std::to_string(level) + ": " +
                        levelError);
        ShowLevelError();
        return;
    }
    state.TakeLevel(*map);
    // Comes after TakeLevel because the places are worked out from the star targets. The record is
    // used without a test, relying on StartGame having called Begin.
    view.PlaceStarMarkers(*GameState::record());
}

void GameplayController::StartEndlessBoard() {
    // The line of rescued squirrels belongs to one endless game.
    view.rescuedSquirrels.clear();
    GameObject* boardObject = Instantiate(ModeEndlessPrefab);
    if (!boardObject) {
        Debug::LogError("The game scene has no endless board template");
        return;
    }
    _bubbleBoard = boardObject->GetComponent<IBubbleBoard>();
    if (!_bubbleBoard) {
        Debug::LogError("The endless board template carries no board");
        return;
    }
    _bubbleBoard->playField = playField;
    _bubbleBoard->session = session;
    _bubbleBoard->InitBubbleBoard();
    // Unlike in a puzzle, the first numbers are set after the board is built, so BeginEndless has
    // the last word on the values it writes.
    state.BeginEndless();
    view.ShowEndlessHud();
}

void GameplayController::ShowLevelError() {
    // The player sees why nothing happens instead of an empty board with stray counters.
    if (GameManager* game = GameState::record()) game->RemainBubbleShoot = 0;
    view.ShowLevelError(session.level, levelError);
    // No board will finish loading to lift the scene's opening cover, and the panel lies under it.
    if (gameSceneController) gameSceneController->ShowGameScene();
}

// The order matters: Begin makes the record that the board starters fill in, and the level data
// has to be loaded before FindLevel searches it. The labels and HUD come after the board, when the
// numbers are set.
void GameplayController::StartGame() {
    SetupPlayField();
    state.Begin();
    GlobalData::LoadLevelData();
    // A game started with a record of its own (a level being made) plays that one.
    if (session.mode != GlobalData::PUZZLE_MODE)
        session.record = nullptr;
    else if (!session.record)
        session.record = GlobalData::FindLevel(session.level);
    if (session.mode == GlobalData::GameMode::PUZZLE_MODE)
        StartPuzzleBoard();
    else
        StartEndlessBoard();
    view.ShowLevelLabels(session);
    UpdateHUD();
    shootDelay = 0;
    _usingArrow = false;
    _arrowUpgraded = false;
    gameStarted = gameEnded = gamePaused = allLoadingDone = false;
    if (_shootArrow) _shootArrow->CreateDots();
    callStarted = true;
}

void GameplayController::Update() {
    if (!callStarted) return;
    FollowScreenShape();
    // This branch covers the time before play, a pause and the end. The opening steps inside are
    // held off by their own flags once they have run.
    if (!gameStarted || gameEnded || gamePaused) {
        bool done = _bubbleBoard && _bubbleBoard->isDoneLoading();
        if (done && !allLoadingDone) {
            if (gameSceneController) gameSceneController->ShowGameScene();
            StartSequence(StartTheGamePhase1());
        } else if (allLoadingDone && !startGamePhase1Ended) {
            bool tapped = Input::GetMouseButtonDown(0);
            for (int i = 0; i < Input::touchCount() && !tapped; ++i)
                tapped = Input::GetTouch(i).phase == TouchPhase::Began;
            // The keys that shoot skip the opening too, for players without a pointer.
            tapped = tapped || Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return);
            if (tapped) {
                startGamePhase1Ended = true;
                // The first phase may still be waiting, and left alone it would start the second
                // phase again when it woke. It is stopped before the new sequence starts, since
                // afterwards the call would stop that one as well.
                StopAllSequences();
                StartSequence(StartTheGamePhase2());
            }
        }
    } else {
        shootDelay -= Time::deltaTime;
        if (!_waitingBubble) CreateBubbleBullet(0);
        // The waiting bubble moves up only when the launcher is empty and the bubble has come to
        // rest.
        if (!_loadedBubble && _waitingBubble && !_waitingBubble->isMoving) LoadBubbleBullet();
        UpdateFlyingBubbles();
        if (needUpdateBullet) UpdateBulletBubbles();
        UpdateTouchInput();
        UpdateKeyInput();
        UpdateArrow();
    }
    // Outside the play branch, so bubbles already listed are still dealt with when the game has
    // just ended or is paused.
    if (!KillList.empty() || !DropList.empty()) ExecuteBubbleLists();
    UpdateHUD();
    if (Input::GetKeyDown(KeyCode::Escape) && gameSceneController) {
        if (CloseOpenPanel()) {
            // The back key belongs to the shop or power panel on screen, not to the pause menu.
        } else if (!gameStarted || gameEnded)
            gameSceneController->UpdateBackClick();
        else
            gameSceneController->PauseGame();
    }
    // A window sent to the background (focus lost, minimised) pauses a game in play, as the
    // pause button does; the player resumes from the pause menu on coming back.
    if (Device::InBackground() && gameSceneController && gameStarted && !gameEnded && !gamePaused)
        gameSceneController->PauseGame();
}

Sequence GameplayController::StartTheGamePhase1() {
    // Set before the first wait, so Update does not start the opening a second time while this one
    // is waiting.
    allLoadingDone = true;
    co_await Wait(0.5);
    MapData* map = _bubbleBoard ? _bubbleBoard->getMapData() : nullptr;
    // Taller levels take longer to pan: 20 rows give 20 * 0.15 = 3 seconds. Without a map the time
    // is 0.
    camMoveTime = map ? float(map->MapSizeY) * 0.15f : 0.f;
    if (Camera* camera = Camera::main()) {
        Vector3 c = camera->transform().position();
        // With a MovingQueue the camera glides to height 0; without one it jumps there, and the
        // wait below still lasts camMoveTime.
        if (MovingQueue* queue = camera->GetComponent<MovingQueue>())
            queue->moveTo({c.x, 0, c.z}, camMoveTime);
        else
            camera->transform().setPosition({c.x, 0, c.z});
    }
    co_await Wait(camMoveTime);
    startGamePhase1Ended = true;
    StartSequence(StartTheGamePhase2());
}

Sequence GameplayController::StartTheGamePhase2() {
    float t = 0;
    if (Camera* camera = Camera::main()) {
        Vector3 c = camera->transform().position();
        if (MovingQueue* queue = camera->GetComponent<MovingQueue>()) {
            queue->StopAllSequences();
            // What is left of the glide runs five times as fast: after 1 of 3 seconds the
            // remaining 2 take 0.4. When the first phase ran its course, little or nothing
            // remains.
            t = (camMoveTime - queue->TimeMoved) / 5.f;
            queue->moveTo({c.x, 0, c.z}, t);
        } else {
            camera->transform().setPosition({c.x, 0, c.z});
        }
    }
    co_await Wait(t);
    // Play opens only once the camera has arrived. The shop follows a second later, while the game
    // is already running.
    gameStarted = true;
    co_await Wait(1);
    if (ShopController::Instance) ShopController::Instance->ActiveShop();
}
