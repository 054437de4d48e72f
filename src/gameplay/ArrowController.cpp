/*
 * Places the dots of the aim guide and decides which of them show. CreateDots has to run first,
 * since UpdateArrow and UpdateDotColor only walk the two dot lists it fills. UpdateArrow passes
 * the main dots in order through CheckPos, which leaves in stopped, needExtend and bounceY where
 * the line ended and whether a bounce line starts there. Dots are tested at their world positions,
 * so the guide must be turned to the new aim before that call.
 */
#include "gameplay/ArrowController.h"

#include "board/Bubble.h"
#include "board/BubblePrefabManager.h"
#include "board/IBubbleBoard.h"
#include "gameplay/GameplayController.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace {
void Show(const Ref<SpriteRenderer>& dot, bool visible) {
    if (dot) dot->setEnabled(visible);
}
Vector3 WorldOf(const Ref<SpriteRenderer>& dot) { return dot ? dot->transform().position() : Vector3{}; }
}  // namespace

void ArrowController::Awake() {
    if (startPoint) transform().setPosition(startPoint->transform().position());
}

void ArrowController::CreateDots() {
    // A guide outside a game is the first level's.
    const int level = gameplayController ? gameplayController->session.level : 1;
    // Replaces any length set from outside. With the default limit of 5, level 4 gets 2 bounce
    // dots and level 5 gets 20.
    lengthExtend = level < LimitLevel ? 2 : 20;
    auto make = [this](GameObject* parent, float x) -> Ref<SpriteRenderer> {
        GameObject* dot = Instantiate(DotObject, {}, {}, parent ? &parent->transform() : nullptr);
        if (!dot) return {};
        dot->transform().setLocalPosition({x, 0, 0});
        return dot->GetComponent<SpriteRenderer>();
    };
    // A dot that could not be made still takes its slot, because UpdateArrow picks the drawn dots
    // by index.
    for (int i = 0; i < lengthNormal; ++i)
        ArrowParts.push_back(make(partsContainer.get(), 0.2f + 0.2f * float(i)));
    for (int i = 0; i < lengthExtend; ++i) extenderParts.push_back(make(extender.get(), 0.2f * float(i)));
}

bool ArrowController::Touches(Vector3 pos) const {
    GameplayController* controller = gameplayController.get();
    IBubbleBoard* board = controller ? controller->_bubbleBoard.get() : nullptr;
    return board && board->MeetAnyBubble(pos, false, nullptr);
}

const PlayField& ArrowController::Field() const {
    static const PlayField kOutsideAGame;
    GameplayController* controller = gameplayController.get();
    return controller ? controller->playField : kOutsideAGame;
}

bool ArrowController::CheckPos(Vector3 pos) {
    const PlayField& field = Field();
    const float half = field.BUBBLE_RADIUS / 2;
    // Bubbles are tested before walls, so a dot that meets both ends the line without a bounce.
    if (Touches(pos)) {
        stopped = true;
        return false;
    }
    if (pos.x < field.LeftWall + half) {
        stopped = true;
        needExtend = -1;
        // The height of the first dot past the wall, not of the exact crossing, so it can be off
        // by up to one dot spacing.
        bounceY = pos.y;
        return false;
    }
    if (pos.x > field.RightWall - half) {
        stopped = true;
        needExtend = 1;
        bounceY = pos.y;
        return false;
    }
    return true;
}

void ArrowController::UpdateArrow(bool powerUp) {
    stopped = false;
    needExtend = 0;
    bounceY = 0;
    for (size_t i = 0; i < ArrowParts.size(); ++i) {
        if (stopped) {
            Show(ArrowParts[i], false);
            continue;
        }
        // Every dot is tested, but only every second one is drawn.
        bool visible = CheckPos(WorldOf(ArrowParts[i]));
        Show(ArrowParts[i], visible && i % 2 == 1);
    }
    if (!extender) return;
    if (needExtend == 0) {
        extender->SetActive(false);
        return;
    }
    const PlayField& field = Field();
    const float half = field.BUBBLE_RADIUS / 2;
    Transform& bounce = extender->transform();
    float x = needExtend == 1 ? field.RightWall - half : field.LeftWall + half;
    bounce.setPosition({x, bounceY, bounce.position().z});
    Vector3 aim = transform().eulerAngles();
    // Mirrors the aim left to right: 60 degrees becomes 120, with the same climb.
    bounce.setEulerAngles({aim.x, aim.y, 180.f - aim.z});
    extender->SetActive(true);

    bool contact = false;
    for (size_t j = 0; j < extenderParts.size(); ++j) {
        if (contact) {
            Show(extenderParts[j], false);
            continue;
        }
        Vector3 pos = WorldOf(extenderParts[j]);
        bool visible = true;
        // Dot 0 sits on the bounce point itself and shows without a test.
        if (j >= 1) {
            if (Touches(pos)) {
                visible = false;
                contact = true;
            } else if (pos.x < field.LeftWall + half) {
                visible = false;
            } else {
                visible = pos.x <= field.RightWall - half;
            }
        }
        // Without the power-up only dots 0, 2 and 4 can show; with it, 20 dots show the even ones
        // up to 18. A guide of 2 dots shows just dot 0 either way.
        if (j % 2 == 1 || (j > 4 && !powerUp)) visible = false;
        Show(extenderParts[j], visible);
    }
}

void ArrowController::UpdateDotColor(int id) {
    bool known = BubbleKinds::IsColour(id) || BubbleKinds::IsSpecialShot(id);
    if (!known || id == currentID) return;
    currentID = id;
    int warp = BubblePrefabManager::_instance ? BubblePrefabManager::_instance->colorWarp : 0;
    // The warp rotates the plain colours and wraps within the first six sprites: id 4 with a warp
    // of 3 gives 7 % 6 = 1.
    int index = id == BubbleKinds::BOMB_BUBBLE ? 6 : id == BubbleKinds::WILD_BUBBLE ? 7 : (id + warp) % 6;
    for (auto& dot : ArrowParts)
        if (dot) dot->sprite = colorPack[size_t(index)];
    for (auto& dot : extenderParts)
        if (dot) dot->sprite = colorPack[size_t(index)];
}

void ArrowController::SetHighlightVisible(bool visible) {
    if (partsContainer) partsContainer->SetActive(visible);
}
