// Touch input, aiming and the throw.
#include <cmath>

#include "board/Bubble.h"
#include "core/EventLog.h"
#include "core/GameplaySound.h"
#include "gameplay/ArrowController.h"
#include "gameplay/GameplayController.h"
#include "gameplay/PowerUpController.h"
#include "gameplay/ShopController.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"

// The depth is replaced by 0 before the conversion. Without a main camera the screen position
// comes back unchanged.
Vector3 GameplayController::PointerWorld(Vector3 screen) const {
    Camera* camera = Camera::main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : screen;
}

// The area is tested first because a query that hits nothing would otherwise equal a missing area.
bool GameplayController::InsideArea(const Ref<Collider2D>& area, Vector3 worldPoint) const {
    // The point query gives one collider: a point covered by another one is outside.
    return area && Physics2D::OverlapPoint(worldPoint.xy()) == area.get();
}

// The factor turns radians into degrees. Measured from the launcher, a point to the right gives 0,
// straight up 90, and one unit right and one up 45.
float GameplayController::AimAngleTo(Vector3 worldPoint) const {
    Vector3 from = LoadedPosition ? LoadedPosition->transform().position() : Vector3{};
    return std::atan2(worldPoint.y - from.y, worldPoint.x - from.x) * 57.29578f;
}

void GameplayController::ApplyAimRotation(Vector3 worldPoint) {
    if (_shootArrow) _shootArrow->transform().setEulerAngles({0, 0, AimAngleTo(worldPoint)});
}

// 90 is straight up in the angles of AimAngleTo.
void GameplayController::ResetArrowRotation() {
    if (_shootArrow) _shootArrow->transform().setEulerAngles({0, 0, 90});
}

// Mouse events come first; touches are read only in a frame without one. Each path ends in
// TouchBegan, TouchMoved or TouchEnded with a world point.
void GameplayController::UpdateTouchInput() {
    // A press the UI took (a control of the HUD, the open shop, a menu) is never an aim.
    if (EventSystem::PointerTaken()) return;
    if (Input::GetMouseButtonDown(0)) {
        Vector3 p = PointerWorld(Input::mousePosition());
        TouchBegan(p);
        MouseLastPosition = p;
    } else if (Input::GetMouseButton(0)) {
        Vector3 p = PointerWorld(Input::mousePosition());
        // A held but still pointer sends no move, so the guide is not laid out again for nothing.
        if (p != MouseLastPosition) {
            TouchMoved(p);
            MouseLastPosition = p;
        }
    } else if (Input::GetMouseButtonUp(0)) {
        TouchEnded(PointerWorld(Input::mousePosition()));
    } else {
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch touch = Input::GetTouch(i);
            // Resting fingers are passed over so that a later finger that did something can be
            // handled; the break below then limits the frame to that one touch.
            if (touch.phase == TouchPhase::Stationary) continue;
            Vector3 p = PointerWorld(Vector3(touch.position));
            if (touch.phase == TouchPhase::Began)
                TouchBegan(p);
            else if (touch.phase == TouchPhase::Moved)
                TouchMoved(p);
            else if (touch.phase == TouchPhase::Ended)
                TouchEnded(p);
            break;
        }
    }
}

bool GameplayController::CloseOpenPanel() {
    // The power panel first: it holds the game paused and may open while the shop slides away.
    PowerUpController* power = PowerUpController::Instance;
    if (power && power->PowerUpSelectPanel && power->PowerUpSelectPanel->activeInHierarchy()) {
        GameplaySound::Play(GameplaySound::sfxClick);
        power->HidePowerPanel();
        return true;
    }
    // The shop does not pause; a pause menu opened over it takes the back key first.
    ShopController* shop = ShopController::Instance;
    if (shop && !gamePaused && shop->ShopPanel && shop->ShopPanel->activeInHierarchy()) {
        shop->CloseShopButtonAction();
        return true;
    }
    return false;
}

// The touch area starts an aim; the swap area starts a swap, which needs both bullets and no swap
// under way.
void GameplayController::TouchBegan(Vector3 touch) {
    if (InsideArea(touchableArea, touch)) {
        if (_shootArrow) _shootArrow->gameObject()->SetActive(true);
        _displayingArrow = true;
        ApplyAimRotation(touch);
        // Must be set before the TouchMoved call below, which returns at once without it.
        _usingArrow = true;
        // The first layout of a press never uses the longer guide.
        if (_shootArrow) _shootArrow->UpdateArrow(false);
        needUpdateArrowPosition = true;
        TouchMoved(touch);
        GameplaySound::Play(GameplaySound::sfxArrow);
    } else if (InsideArea(swapBubbleArea, touch) && _loadedBubble && _waitingBubble && !bubbleSwapping) {
        // Set here, before the sequence starts, so that a second press cannot start another swap.
        bubbleSwapping = true;
        StartSequence(SwappingBubble());
    }
}

// The arrow keeps turning with a pointer that has left the touch area, but its guide is hidden
// until the pointer returns. A new layout is asked for only with a loaded bullet at rest.
void GameplayController::TouchMoved(Vector3 touch) {
    if (!_usingArrow) return;
    _displayingArrow = true;
    ApplyAimRotation(touch);
    if (!InsideArea(touchableArea, touch))
        _displayingArrow = false;
    else if (_loadedBubble && !_loadedBubble->isMoving)
        needUpdateArrowPosition = true;
}

// Throws on a release inside the touch area; outside it, or during a swap, the aim is dropped and
// the arrow stands upright again.
void GameplayController::TouchEnded(Vector3 touch) {
    _displayingArrow = false;
    // Returning here leaves _usingArrow set, so the aim outlives a release that finds no bullet
    // ready. UpdateKeyInput relies on this.
    if (!_loadedBubble || _loadedBubble->isMoving || !_usingArrow) return;
    if (!InsideArea(touchableArea, touch) || bubbleSwapping) {
        ResetArrowRotation();
        UpdateArrow();
    } else {
        StartSequence(ThrowBubble(touch));
    }
    _usingArrow = false;
}

void GameplayController::TouchCanceled(Vector3) {}

Sequence GameplayController::ThrowBubble(Vector3 touch) {
    view.SetCatState("state2", false);
    GameplaySound::Play(GameplaySound::sfxCatThrow);
    ShootBubble(touch);
    // Only after the shot, as ShootBubble turns the arrow to the aim itself. TouchEnded has
    // already cleared _displayingArrow, so UpdateArrow then hides the guide.
    ResetArrowRotation();
    UpdateArrow();
    co_await Wait(0.4);
    view.SetCatState("state1", true);
}

// Does nothing without a loaded bullet at rest, or until shootDelay, set to 0.5 s by the previous
// shot, has run down.
void GameplayController::ShootBubble(Vector3 pos) {
    Bubble* bullet = _loadedBubble.get();
    if (!bullet || bullet->isMoving || shootDelay > 0) return;
    ApplyAimRotation(pos);
    float theta = AimAngleTo(pos);
    // Turns the angle from the horizontal into one from the vertical, so sine gives x and cosine
    // y. With a divisor of 7, an aim of 30 degrees becomes 60 and the velocity about (0.124,
    // 0.071); its length is 1/7 for every aim.
    float a = (90.f - theta) * 3.1415927f / 180.f;
    float div = float(_FlyingSpeedDiv);
    bullet->velocity = {std::sin(a) / div, std::cos(a) / div};
    bullet->isMoving = true;
    bullet->AttachFire();
    // From here UpdateFlyingBubbles moves the bullet. It joins the list before the loaded slot
    // lets go of it.
    _flyingBubbles.emplace_back(bullet);
    _loadedBubble.reset();
    shootDelay = SHOOT_DELAY_TIME;
    EventLog::Record("shot " + std::to_string(bullet->ID) + " velocity " +
                     EventLog::Number(bullet->velocity.x) + " " + EventLog::Number(bullet->velocity.y));
}

// Lays the guide out only when a move has asked for it. A request made while the guide is hidden
// stays pending until it is shown.
void GameplayController::UpdateArrow() {
    if (!_shootArrow) return;
    if (_displayingArrow) {
        if (needUpdateArrowPosition) {
            needUpdateArrowPosition = false;
            _shootArrow->UpdateArrow(_arrowUpgraded);
        }
        _shootArrow->SetHighlightVisible(true);
    } else {
        _shootArrow->SetHighlightVisible(false);
    }
}
