#include "board/BubbleBoardEndless.h"

#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/IBoardController.h"
#include "core/EventLog.h"
#include "core/GameplaySound.h"
#include "data/GameManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace {

// The puzzle board's bound on picking a bullet colour, and what it falls back to.
constexpr int kColourDraws = 51;
constexpr int kFallbackColour = 1;
constexpr int kIronBubble = 13;
constexpr int kFirstGeneratedDragon = 23;
constexpr int kGeneratedDragonKinds = 3;
constexpr int kThunder = 3;
constexpr int kOneIceLayer = 1;
constexpr float kTimerSlack = 1e-4f;
// Between the left wall and the left edge of column 0, as on the puzzle board.
constexpr float kWallGap = 0.05f;

bool OneIn(int rate) { return Random::Range(0, rate) == 0; }

void PlayTouched(Bubble* b) {
    GameObject* display = b ? b->ShowingPart.get() : nullptr;
    if (Animator* animator = display ? display->GetComponent<Animator>() : nullptr) {
        animator->setEnabled(true);
        animator->Play("Touched");
    }
}

}  // namespace

BubbleBoardEndless::BubbleBoardEndless() {
    _bubbleEachRow = 9;
    reduceY = 0;
    // Where the shared rules differ here: cells are not clamped (the board grows without
    // bound), a shot lands only on contact, rows far above the screen do not count for contact,
    // thunder never joins a colour group, nothing is passed over for its KillID, and a level
    // is won by score rather than by an empty board. The top row follows the generated rows.
    rules.clampCells = false;
    rules.landAboveTopRow = false;
    rules.ignoreAboveY = IGNORE_ABOVE_Y;
    rules.thunderJoinsGroups = false;
    rules.checkKillID = false;
    rules.winWhenEmpty = false;
}

void BubbleBoardEndless::Start() {
    BubbleBoard::Start();
    dangerTimer = DANGER_TIME;
}

void BubbleBoardEndless::InitBubbleBoard() {
    didFinishLoading = false;
    endlessMap_.LoadEndlessMapData();
    mapData = &endlessMap_;
    // Column 0 starts at the left wall, as on the puzzle board, and the rows shifted by half a
    // spacing end at the right wall. The walls follow the screen's shape, so the board is placed
    // from them rather than from where its template put it.
    Vector3 at = transform().position();
    transform().setPosition({playField.LeftWall - kWallGap + GetMapDisplacement(), START_Y, at.z});
    currentLoadState = 0;
    _currentRowCount = 0;
    rules.topRow = 0;
}

float BubbleBoardEndless::GetMapDisplacement() const { return playField.BUBBLE_RADIUS / 2; }

void BubbleBoardEndless::increaseBubbleType() { bubbleTypes = std::min(MAX_BUBBLE_TYPES, bubbleTypes + 1); }

void BubbleBoardEndless::UpdateLoadingRows() {
    for (int i = 0; i < loadingRowsPerFrame && !didFinishLoading; ++i) {
        CreateBubbleRow();
        ++currentLoadState;
        if (currentLoadState >= initBubbleRow) didFinishLoading = true;
    }
}

void BubbleBoardEndless::CreateBubbleRow() {
    for (int x = 0; x < _bubbleEachRow; ++x) {
        int kind = Random::Range(1, bubbleTypes + 1);
        int special = 0;
        // Special kinds come only once play has begun; the starting rows are colours.
        if (didFinishLoading) {
            if (OneIn(IRON_RATE))
                kind = kIronBubble;
            else if (OneIn(BLACKHOLE_RATE))
                kind = BubbleKinds::BLACK_HOLE;
            else if (OneIn(COIN_RATE))
                kind = BubbleKinds::COIN_BUBBLE;
            else if (OneIn(DRAGON_RATE))
                kind = kFirstGeneratedDragon + Random::Range(0, kGeneratedDragonKinds);
        }
        if (BubbleKinds::IsColour(kind)) {
            if (OneIn(THUNDER_RATE))
                special = kThunder;
            else if (OneIn(FROSTED_RATE))
                special = kOneIceLayer;
        }
        CreateBubbleAt(x, _currentRowCount, kind, special);
    }
    rules.topRow = _currentRowCount;
    ++_currentRowCount;
}

void BubbleBoardEndless::UpdateBoardedBubbles() {
    MeasureCluster(TOP_ROW_Y);
    if (highestBubblePos < TOP_ROW_Y) CreateBubbleRow();
}

void BubbleBoardEndless::UpdateMoving() {
    const float lowest = lowestBubblePos;
    const float dt = Time::deltaTime;
    Vector3 at = transform().position();
    auto leaveDanger = [this] {
        if (!onWarning) return;
        onWarning = false;
        dangerTimer = DANGER_TIME;
    };
    if (moveBackTime > 0) {
        moveBackTime -= dt;
        at.y += RISE_STEP;
        leaveDanger();
    } else if (pullDownTime > 0) {
        pullDownTime -= dt;
        at.y -= FAST_DESCENT_STEP;
    } else if (lowest < BottomLimit) {
        // In danger the board holds still while the timer runs.
        dangerTimer -= dt;
        // 180 frame times of 1/60 s sum to a hair more or less than 3 s in floats; the hair
        // must not cost the player a frame either way.
        // A level won in this frame's processing step is not lost in the same frame as well.
        IBoardController* controller = _gameplayController.get();
        if (dangerTimer <= kTimerSlack && controller && !controller->gameEnded)
            controller->AnnounceDefeated();
        onWarning = true;
    } else {
        if (lowest > playField.TopLimit) pullDownTime = PULL_DOWN_TIME;
        at.y -= lowest < SLOW_CREEP_BELOW ? SLOW_CREEP_STEP : CREEP_STEP;
        leaveDanger();
    }
    transform().setPosition(at);
}

bool BubbleBoardEndless::ReachedTarget() const {
    const GameManager* game = GameManager::currentInstance;
    return game && game->CurrentScore >= game->EndlessTargetScore;
}

void BubbleBoardEndless::AddFlyingBubble(Bubble* root) {
    if (!root) return;
    GameplaySound::Play(GameplaySound::sfxTouched);
    BubbleBoard::AddFlyingBubble(root);
}

void BubbleBoardEndless::OnLanded(Bubble* root) { PlayTouched(root); }

void BubbleBoardEndless::OnQuietNeighbour(Bubble* b) { PlayTouched(b); }

void BubbleBoardEndless::OnSwallowedByMonster(Bubble* root, Bubble* monster) {
    root->SuckIntoBlackHole({Random::Range(-3.f, 3.f), -5.f, 0.f});
    EventLog::Record("swallowed by monster at " + std::to_string(monster->_positionX) + " " +
                     std::to_string(monster->_positionY));
}

void BubbleBoardEndless::OnSwallowedByBlackHole(Bubble* root, Bubble* hole) {
    root->SuckIntoBlackHole(hole->transform().position());
    EventLog::Record("swallowed by black hole at " + std::to_string(hole->_positionX) + " " +
                     std::to_string(hole->_positionY));
}

int BubbleBoardEndless::GetRandomColor() {
    if (_bubbleList.empty()) return -1;
    // The last entry is never picked (a lone entry is). The draws are bounded, since a board
    // with no colour bubble among them would otherwise never answer.
    const int top = std::max(1, int(_bubbleList.size()) - 1);
    for (int draw = 0; draw < kColourDraws; ++draw) {
        Bubble* b = _bubbleList[size_t(Random::Range(0, top))].get();
        if (b && b->ID >= 1 && b->ID <= 10) return b->ID;
    }
    return kFallbackColour;
}

void BubbleBoardEndless::Update() {
    IBoardController* controller = _gameplayController.get();
    if (controller && controller->gameStarted && !controller->gameEnded && !controller->gamePaused) {
        ProcessLanding();
        UpdateBoardedBubbles();
        UpdateMoving();
        controller->needUpdateArrowPosition = true;
        if (!controller->_flyingBubbles.empty()) UpdateFlyingBubble();
    }
    if (!didFinishLoading) UpdateLoadingRows();
}
