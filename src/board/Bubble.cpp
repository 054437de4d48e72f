/*
 * Builds and takes down what a bubble shows, and keeps its ice and thunder state in step with it.
 * SetBubbleColor releases the old display object, makes a new one for the kind and hangs the
 * overlays for the special code under it. Defrost removes one ice layer and goes through
 * SetBubbleColor again when the thaw also changes the colour. Colour displays come from the
 * effects pool and other kinds are instantiated, so ReleaseShowingPart has to tell the two apart.
 */
#include "board/Bubble.h"

#include <algorithm>

#include "board/BoardRules.h"
#include "board/BubbleEffects.h"
#include "board/BubblePrefabManager.h"
#include "board/IBoardController.h"
#include "core/MovingQueue.h"
#include "data/GlobalData.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"

namespace {
ObjectPool& EffectsPool() { return ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME); }

// Hidden at once and gone at the end of the frame, so an old look never shows beside the new.
void DestroyNow(GameObject* object) {
    object->SetActive(false);
    Destroy(object);
}
}  // namespace

void Bubble::OnSpawned() { movingQueue = GetComponent<MovingQueue>(); }

void Bubble::Awake() {
    isThundered = false;
    markedToKill = false;
    movingQueue = GetComponent<MovingQueue>();
}

void Bubble::Start() {
    isMoving = false;
    gameplayController = IBoardController::Current();
}

void Bubble::ReleaseShowingPart() {
    GameObject* showing = ShowingPart.get();
    ShowingPart.reset();
    if (!showing) return;
    ObjectPool& pool = EffectsPool();
    if (pool.IsSpawned(showing)) {
        pool.Despawn(showing);
        // The pooled object must not stay under this bubble, or it would move and be destroyed
        // along with it.
        if (showing->transform().parent() == &transform()) showing->transform().SetParent(nullptr, true);
        // Held as a list of its own, because each SetParent(nullptr) below changes the display's
        // children.
        std::vector<Transform*> overlays = showing->transform().children();
        for (Transform* child : overlays) {
            child->SetParent(nullptr, true);
            DestroyNow(child->gameObject());
        }
    } else {
        DestroyNow(showing);
    }
}

// AccessoryPart names the overlay added last, so with two overlays the order of the calls decides
// which one Defrost removes. Without a display object or a prefab nothing is made and
// AccessoryPart stays as it was.
GameObject* Bubble::AddOverlay(int overlayId, float dz) {
    GameObject* showing = ShowingPart.get();
    const Prefab* overlay = BubblePrefabManager::GetPrefab(overlayId, 0);
    if (!showing || !overlay || !*overlay) return nullptr;
    Vector3 at = transform().position() + Vector3{0, 0, dz};
    GameObject* object = Instantiate(*overlay, at);
    if (!object) return nullptr;
    object->transform().SetParent(&showing->transform(), true);
    object->transform().setLocalScale(Vector3::one());
    AccessoryPart = object;
    return object;
}

void Bubble::SetBubbleColor(int id, int specialCode, bool animateTouch) {
    ReleaseShowingPart();
    ID = id;
    special = specialCode;

    if (const Prefab* look = BubblePrefabManager::GetPrefab(id, 0); look && *look) {
        Vector3 at = transform().position();
        // Made under the bubble at its world position (rotation and scale are set below).
        GameObject* showing = BubbleKinds::IsColour(id) ? EffectsPool().Spawn(*look, at, {}, &transform())
                                                        : Instantiate(*look, at, {}, &transform());
        if (showing) ShowingPart = showing;
    }

    switch (specialCode) {
        case 1:
        case 2:
            FrostedState = specialCode;
            // Code 1 gives OVERLAY_ICE_ONE and code 2 the identifier after it, so the overlay
            // matches the number of layers in FrostedState.
            AddOverlay(BubbleKinds::OVERLAY_ICE_ONE - 1 + specialCode, -0.1f);
            break;
        case 4:
            isThundered = true;
            FrostedState = 1;
            AddOverlay(BubbleKinds::OVERLAY_THUNDER, -0.1f);
            AddOverlay(BubbleKinds::OVERLAY_ICE_ONE, -0.2f);  // the ice is the overlay that thaws
            break;
        case 3:
            isThundered = true;
            AddOverlay(BubbleKinds::OVERLAY_THUNDER, -0.1f);
            break;
        default:
            break;
    }

    if (animateTouch && ShowingPart) {
        if (Animator* animator = ShowingPart->GetComponent<Animator>()) {
            animator->setEnabled(true);
            animator->Play("Touched");
        }
    }
    SetPartVisible();
}

void Bubble::SetPartVisible() {
    // Scale one under the bubble makes the display follow the bubble's own scale, which the board
    // sets to BUBBLE_SCALE.
    if (GameObject* showing = ShowingPart.get()) showing->transform().setLocalScale(Vector3::one());
}

// Lets go of the display, overlay and trail without destroying them, so ReleaseShowingPart has to
// run while ShowingPart still names the display. The links are forgotten on this side alone;
// DisconnectBubble is what clears the neighbours' side.
void Bubble::ResetBubbleProperties() {
    ShowingPart.reset();
    AccessoryPart.reset();
    MovingEffect.reset();
    ID = 0;
    special = 0;
    counterID = 0;
    _positionX = -1;
    _positionY = -1;
    isMoving = false;
    falling = false;
    animStarted = false;
    rootDelay.reset();
    dieDelayCount = 0;
    KillID = 0;
    touchedBubble.reset();
    FrostedState = 0;
    isThundered = false;
    markedToKill = false;
    linkedBubbles.clear();
}

void Bubble::Defrost(int newID) {
    if (FrostedState <= 0) return;
    // Taken before AddOverlay runs, since that call points AccessoryPart at the new overlay.
    Ref<GameObject> oldOverlay = AccessoryPart;
    --FrostedState;
    // A colour thaw rebuilds the display (and with it the overlay), so the overlay for the
    // remaining layer is made once, on the new display.
    bool recolour = oldOverlay && BubbleKinds::IsColour(newID) && !isThundered;
    if (FrostedState > 0 && !recolour) AddOverlay(BubbleKinds::OVERLAY_ICE_ONE - 1 + FrostedState, -0.1f);
    if (!oldOverlay) return;

    if (BubbleEffects::iceBreak) {
        ObjectPool& pool = EffectsPool();
        if (GameObject* effect = pool.Spawn(BubbleEffects::iceBreak, transform().position()))
            pool.Despawn(effect, 1.0f);
    }

    if (recolour) {
        ID = newID;
        // Code 0 leaves FrostedState alone. From two layers, the count is now 1, the rebuild
        // destroys the old overlay with the old display, and the next line puts OVERLAY_ICE_ONE on
        // the new one.
        SetBubbleColor(newID, 0, false);
        if (FrostedState > 0) AddOverlay(BubbleKinds::OVERLAY_ICE_ONE - 1 + FrostedState, -0.1f);
    } else if (GameObject* old = oldOverlay.get()) {
        // When a layer remains, AccessoryPart already names its new overlay and must be kept; it
        // still equals the old one when the last layer has gone.
        if (AccessoryPart == old) AccessoryPart.reset();
        old->transform().SetParent(nullptr, true);
        DestroyNow(old);
    }
}

// The popped kind reaches Defrost as newID, so an iced neighbour without thunder takes on the
// colour of the bubble that popped beside it.
void Bubble::DisconnectBubble(bool isKilled) {
    DisconnectLinks(this, isKilled,
                    [](Bubble* neighbour, int poppedKind) { neighbour->Defrost(poppedKind); });
}
