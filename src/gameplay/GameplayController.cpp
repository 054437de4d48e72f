#include "gameplay/GameplayController.h"

#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "core/MovingQueue.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "data/OwnLevelPlay.h"
#include "gameplay/ArrowController.h"
#include "gameplay/IGameSceneController.h"
#include "gameplay/LevelUnlockNotice.h"
#include "gameplay/LittleSquirrelController.h"
#include "gameplay/ShopController.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Translate.h"

GameplayController::GameplayController() = default;
GameplayController::~GameplayController() = default;

void GameplayController::Awake() {
    Instance = this;
    callStarted = false;
}

void GameplayController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameplayController::SetupPlayField() {
    Camera* camera = Camera::main();
    // Read the scene's half-height before the game sets its own.
    float h = camera ? camera->orthographicSize.get() : 4.f;
    float r = float(Screen::width) / float(Screen::height);
    float a = r * h;
    playField = PlayField::ForHalfWidth(a);
    if (_bubbleBoard) _bubbleBoard->playField = playField;
    if (camera) camera->orthographicSize = 4.f;
    playFieldWidth_ = Screen::width;
    playFieldHeight_ = Screen::height;
}

void GameplayController::StartPuzzleBoard() {
    if (txtRemain) txtRemain->sortingOrder = 1;
    state.BeginPuzzle();

    GameObject* boardObject = Instantiate(ModePuzzlePrefab);
    if (!boardObject) {
        Debug::LogError("The game scene has no puzzle board template");
        return;
    }
    if (BoardAttachPoint) boardObject->transform().SetParent(&BoardAttachPoint->transform(), true);
    _bubbleBoard = boardObject->GetComponent<IBubbleBoard>();
    if (!_bubbleBoard) {
        Debug::LogError("The puzzle board template carries no board");
        return;
    }
    _bubbleBoard->playField = playField;
    _bubbleBoard->session = session;
    _bubbleBoard->InitBubbleBoard();

    MapData* map = _bubbleBoard->getMapData();
    if (!map) {
        int level = session.level;
        levelError = GlobalData::LevelLoadError(level);
        if (levelError.empty())
            levelError = "level " + std::to_string(level) + " is not in the level catalog";
        Debug::LogError("The puzzle board has no level data for level " + std::to_string(level) + ": " +
                        levelError);
        ShowLevelError();
        return;
    }
    state.TakeLevel(*map);
    const GameManager* game = GameState::record();

    // Markers sit along a bar 140 units long; a level without a three-star target has none.
    float top = float(game->StarTargets[2]);
    for (size_t k = 0; k < 3; ++k) {
        GameObject* flag = StarTargetFlags[k].get();
        RectTransform* rect = flag ? flag->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchoredPosition =
            Vector2{top > 0 ? float(game->StarTargets[k]) / top * 140.f : 0.f, rect->anchoredPosition.y};
    }
    LevelUnlockNotice::NewUnlockedLevel = -1;
    LevelUnlockNotice::needUpdateMoveSquirrelIcon = false;
}

void GameplayController::StartEndlessBoard() {
    // The line of rescued squirrels belongs to one endless game.
    LittleSquirrelController::publicList.clear();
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
    state.BeginEndless();
    if (BubbleRemainBoard) BubbleRemainBoard->SetActive(false);
    if (SplitBar) SplitBar->SetActive(true);
    for (auto& flag : StarTargetFlags)
        if (flag) flag->SetActive(false);
}

// The player sees why nothing happens instead of an empty board with stray counters.
namespace {
// Letters, not bytes: a translated line counts its accented and Cyrillic letters once.
size_t Letters(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) count += (c & 0xc0) != 0x80;
    return count;
}
// The bytes of the first `letters` letters.
size_t BytesOf(const std::string& text, size_t letters) {
    size_t at = 0;
    for (; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80 && letters-- == 0) break;
    return at;
}
// Breaks a message into lines of at most `width` letters at blanks (a longer word is cut).
std::vector<std::string> WrapLines(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t blank = text.find(' ', pos);
        std::string word = text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
        pos = blank == std::string::npos ? text.size() : blank + 1;
        auto endLine = [&] {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        };
        while (Letters(word) > width) {
            endLine();
            lines.push_back(word.substr(0, BytesOf(word, width)));
            word.erase(0, BytesOf(word, width));
        }
        if (!line.empty() && Letters(line) + 1 + Letters(word) > width) endLine();
        if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
}  // namespace

void GameplayController::ShowLevelError() {
    GameManager* game = GameState::record();
    if (game) game->RemainBubbleShoot = 0;
    if (txtRemain) txtRemain->gameObject()->SetActive(false);
    int level = session.level;
    // A longer language's heading and last line take two lines where English takes one.
    std::vector<std::string> lines = WrapLines(WithCount(Tr("Level {} could not be loaded."), level), 30);
    const size_t headingLines = lines.size();
    std::vector<std::string> reason = WrapLines(levelError, 30);
    if (reason.size() > 4) reason.resize(4);
    lines.insert(lines.end(), reason.begin(), reason.end());
    const std::vector<std::string> back = WrapLines(Tr("Tap to go back to the map"), 30);
    lines.insert(lines.end(), back.begin(), back.end());

    const float spacing = 0.36f;
    GameObject* panel = GameObject::Create("LevelError");
    Vector3 centre = Camera::main() ? Camera::main()->transform().position() : Vector3{};
    panel->transform().setPosition({centre.x, centre.y, -5});
    auto* backdrop = panel->AddComponent<SpriteRenderer>();
    backdrop->sprite = Sprite::Named("panel", {4.0f, 0.9f + spacing * float(lines.size())});
    backdrop->sortingOrder = 100;
    float top = spacing * float(lines.size() - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        GameObject* line = GameObject::Create("Line", &panel->transform());
        line->transform().setLocalPosition({0, top - spacing * float(i), -0.1f});
        auto* text = line->AddComponent<TextMesh>();
        text->text = lines[i];
        bool heading = i < headingLines, last = i + back.size() >= lines.size();
        // The heading fits the panel for any level number up to 120.
        text->fontSize = heading ? 0.19f : 0.18f;
        text->bold = heading || last;
        text->color = Color::FromRGB(last ? 0x7a3e9d : 0x5a3a1a);
        text->sortingOrder = 101;
    }
    // No board will finish loading to lift the scene's opening cover, and the panel lies under it.
    if (gameSceneController) gameSceneController->ShowGameScene();
}

void GameplayController::WriteLevelLabels() {
    std::string level = std::to_string(session.level);
    if (const OwnLevelPlay::Game* own = OwnLevelPlay::Of(session)) {
        // The title stands where "Level 120" does: a long one is cut rather than shrunk unreadable.
        constexpr size_t kLongest = 16;
        const std::string title =
            own->title.size() > kLongest ? own->title.substr(0, kLongest - 1) + "\u2026" : own->title;
        for (auto& label : txtLevelLabels)
            if (label) label->text = title;
        return;
    }
    for (auto& label : txtLevelLabels) {
        if (!label) continue;
        label->text = label->gameObject()->name == "Level Text" ? level : Fill(Tr("Level {}"), level);
    }
}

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
    WriteLevelLabels();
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
                StopAllSequences();
                StartSequence(StartTheGamePhase2());
            }
        }
    } else {
        shootDelay -= Time::deltaTime;
        if (!_waitingBubble) CreateBubbleBullet(0);
        if (!_loadedBubble && _waitingBubble && !_waitingBubble->isMoving) LoadBubbleBullet();
        UpdateFlyingBubbles();
        if (needUpdateBullet) UpdateBulletBubbles();
        UpdateTouchInput();
        UpdateKeyInput();
        UpdateArrow();
    }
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
    allLoadingDone = true;
    co_await Wait(0.5);
    MapData* map = _bubbleBoard ? _bubbleBoard->getMapData() : nullptr;
    camMoveTime = map ? float(map->MapSizeY) * 0.15f : 0.f;
    if (Camera* camera = Camera::main()) {
        Vector3 c = camera->transform().position();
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
            t = (camMoveTime - queue->TimeMoved) / 5.f;
            queue->moveTo({c.x, 0, c.z}, t);
        } else {
            camera->transform().setPosition({c.x, 0, c.z});
        }
    }
    co_await Wait(t);
    gameStarted = true;
    co_await Wait(1);
    if (ShopController::Instance) ShopController::Instance->ActiveShop();
}
