#include "board/BubbleBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "board/Bubble.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "gameplay/GameplayController.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/ObjectPool.h"
#include "platform/Random.h"

void BubbleBoard::Start() {
    needUpdateBoard = true;
    needUpdateMoving = true;
    _gameplayController = GameplayController::Instance;
}

void BubbleBoard::InitBubbleBoard() {
    didFinishLoading = false;
    currentLoadState = 0;
    mapData = GlobalData::FindLevel(GlobalData::GetCurrentLevel());
    if (!mapData || !mapData->BubbleData) {
        mapData = nullptr;
        Debug::LogError("Board: level " + std::to_string(GlobalData::GetCurrentLevel()) +
                        " is not in the level catalog; the board stays empty and does not finish loading");
        return;
    }
    const float R = Bubble::BUBBLE_RADIUS;
    Vector3 board = transform().position();
    board.x = GameplayController::LeftWall - 0.05f - R / 2;
    board.y = std::max(R * float(mapData->MapSizeY - 1) + GameplayController::BotLimit,
                       GameplayController::TopLimit);
    transform().setPosition(board);

    if (Camera* camera = Camera::main()) {
        Vector3 at = camera->transform().position();
        at.y = std::max(0.0f, board.y + GameplayController::TopLimit + 2.0f);
        camera->transform().setPosition(at);
    }
}

void BubbleBoard::UpdateLoadingMap() {
    if (didFinishLoading || !mapData || !mapData->BubbleData) return;
    const auto& entries = *mapData->BubbleData;
    for (int i = 0; i < bubbleCreatePerFrame; ++i) {
        // Checked first, so a level without bubbles is done at once.
        if (currentLoadState >= int(entries.size())) {
            didFinishLoading = true;
            return;
        }
        const MapData::Entry& e = entries[size_t(currentLoadState)];
        switch (MapData::MeaningOf(e[2])) {
            case MapData::CellMeaning::Bubble:
                if (Bubble* bubble = CreateBubbleAt(e[0], e[1], e[2] / 10, e[2] % 10))
                    bubble->counterID = currentLoadState;
                break;
            case MapData::CellMeaning::Empty:
                break;
            case MapData::CellMeaning::Invalid:
                Debug::LogWarning("Level " + std::to_string(GlobalData::GetCurrentLevel()) + ", row " +
                                  std::to_string(-e[1]) + ", column " + std::to_string(e[0]) + ": " +
                                  std::to_string(e[2]) +
                                  " is not a cell value of the level format; the cell is left empty");
                break;
        }
        ++currentLoadState;
        if (currentLoadState >= int(entries.size())) {
            didFinishLoading = true;
            return;
        }
    }
}

bool BubbleBoard::CheckLeftDisplacement(int y) const {
    bool startWithLeft = mapData ? mapData->isStartWithLeft : true;
    return (y % 2 == 0) == startWithLeft;
}

Vector3 BubbleBoard::CellPosition(int x, int y) const {
    const float R = Bubble::BUBBLE_RADIUS;
    return {float(x) * R + (CheckLeftDisplacement(y) ? 0.0f : R / 2), float(y) * (R + reduceY), -0.5f};
}

std::array<std::pair<int, int>, 6> BubbleBoard::NeighbourCells(int x, int y) const {
    if (CheckLeftDisplacement(y))
        return {{{x - 1, y}, {x - 1, y + 1}, {x, y + 1}, {x + 1, y}, {x - 1, y - 1}, {x, y - 1}}};
    return {{{x - 1, y}, {x, y + 1}, {x + 1, y + 1}, {x + 1, y}, {x, y - 1}, {x + 1, y - 1}}};
}

Bubble* BubbleBoard::CreateBubbleAt(int x, int y, int color, int specialCode) {
    GameObject* object = ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME)
                             .Spawn(BubblePrefab, transform().position(), {}, &transform());
    Bubble* bubble = object ? object->GetComponent<Bubble>() : nullptr;
    if (!bubble) {
        Debug::LogError("Board: the bubble template '" + BubblePrefab.name + "' gave no bubble");
        return nullptr;
    }
    Transform& t = object->transform();
    if (t.parent() != &transform()) t.SetParent(&transform(), false);
    t.setLocalEulerAngles(Vector3{});  // the bubble template is not rotated
    t.setLocalScale({Bubble::BUBBLE_SCALE, Bubble::BUBBLE_SCALE, 1});
    t.setLocalPosition(CellPosition(x, y));
    bubble->SetBubbleColor(color, specialCode, false);
    bubble->_positionX = x;
    bubble->_positionY = y;
    _bubbleList.push_back(bubble);
    SetBubbleLinks(bubble);
    return bubble;
}

void BubbleBoard::SetBubbleLinks(Bubble* bubble) {
    // One walk of the board list finds the first bubble of each of the six cells, as six
    // GetBubbleAtGrid lookups would, for a sixth of the cost.
    const auto cells = NeighbourCells(bubble->_positionX, bubble->_positionY);
    std::array<Bubble*, 6> found{};
    int missing = 6;
    for (const Ref<Bubble>& entry : _bubbleList) {
        Bubble* b = entry.get();
        if (!b || b->_positionY > bubble->_positionY + 1 || b->_positionY < bubble->_positionY - 1) continue;
        for (size_t k = 0; k < 6; ++k) {
            if (!found[k] && b->_positionX == cells[k].first && b->_positionY == cells[k].second) {
                found[k] = b;
                --missing;
            }
        }
        if (missing == 0) break;
    }
    for (Bubble* n : found) {
        if (!n) continue;
        bubble->linkedBubbles.push_back(n);
        auto& theirs = n->linkedBubbles;
        if (std::find(theirs.begin(), theirs.end(), bubble) == theirs.end()) theirs.push_back(bubble);
    }
}

Bubble* BubbleBoard::GetBubbleAtGrid(int x, int y, bool transparentSkip) const {
    for (const Ref<Bubble>& entry : _bubbleList) {
        Bubble* b = entry.get();
        if (!b || b->_positionX != x || b->_positionY != y) continue;
        if (transparentSkip && Bubble::IsPassThrough(b->ID)) continue;
        return b;
    }
    return nullptr;
}

void BubbleBoard::UpdateBoardedBubbles() { MeasureCluster(transform().position().y); }

void BubbleBoard::MeasureCluster(float lowestFrom) {
    lowestBubblePos = lowestFrom;
    highestBubblePos = GameplayController::BotWall;
    lowestBubbleY = 0;
    for (const Ref<Bubble>& entry : _bubbleList) {
        Bubble* b = entry.get();
        if (!b) continue;
        float y = b->transform().position().y;
        if (y < lowestBubblePos) {
            lowestBubblePos = y;
            lowestBubbleY = float(b->_positionY);
        }
        if (y > highestBubblePos) highestBubblePos = y;
    }
}

void BubbleBoard::UpdateMoving() {
    const float R = Bubble::BUBBLE_RADIUS;
    const float top = GameplayController::TopLimit, bottom = GameplayController::BotLimit;
    // A cluster deeper than the band between the limits puts its lowest row on the bottom limit
    // (whole spacings here, without the row correction).
    float target = top;
    if (top - bottom <= -lowestBubbleY * R) target = bottom - lowestBubbleY * R;
    Vector3 at = transform().position();
    if (std::fabs(at.y - target) <= movingspeed) {
        at.y = target;
        needUpdateMoving = false;
    } else {
        at.y += at.y < target ? movingspeed : -movingspeed;
    }
    transform().setPosition(at);
}

void BubbleBoard::ResetBoardPosition() {
    Vector3 at = transform().position();
    at.y = GameplayController::BotLimit - lowestBubbleY * Bubble::BUBBLE_RADIUS;
    transform().setPosition(at);
}

void BubbleBoard::Update() {
    GameplayController* controller = _gameplayController.get();
    // Paused play waits here too: a game paused during its opening would otherwise be judged
    // before its first bullet exists, and lost.
    if (controller && controller->gameStarted && !controller->gameEnded && !controller->gamePaused) {
        if (needUpdateBoard) {
            needUpdateBoard = false;
            needUpdateMoving = true;
            UpdateProcessList();
            UpdateWinLose();
        }
        bool shotInFlight = !controller->_flyingBubbles.empty();
        if (shotInFlight || needUpdateMoving) {
            UpdateBoardedBubbles();
            if (needUpdateMoving) {
                UpdateMoving();
                controller->needUpdateArrowPosition = true;
            }
        }
        if (shotInFlight) UpdateFlyingBubble();
    }
    if (!didFinishLoading) UpdateLoadingMap();
}
