#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "data/BubbleKinds.h"
#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/ObjectPool.h"
#include "platform/Sequence.h"

class GameObject;

class IBoardController;
class MovingQueue;

// One bubble, on the board or in the launcher: its kind, its grid cell, its links to its
// neighbours, its ice and thunder state, and the display object that shows it.
class Bubble : public Component, public PoolListener {
  public:
    // Called for a shot in flight after each step: (new position, the shot) -> wall code.
    using MotionDetectionDelegate = std::function<int(Vector3, Bubble*)>;

    Ref<GameObject> ShowingPart;
    Ref<GameObject> AccessoryPart;
    Ref<GameObject> MovingEffect;
    int ID = 0;
    int special = 0;
    int counterID = 0;
    int _positionX = -1;
    int _positionY = -1;
    Ref<Bubble> touchedBubble;
    int KillID = 0;
    int FrostedState = 0;
    bool isThundered = false;
    bool markedToKill = false;
    std::vector<Ref<Bubble>> linkedBubbles;
    Ref<IBoardController> gameplayController;
    Ref<Bubble> rootDelay;
    int dieDelayCount = 0;
    Ref<MovingQueue> movingQueue;
    bool isMoving = false;
    Vector2 velocity{};
    bool falling = false;
    bool animStarted = false;
    MotionDetectionDelegate motionDelegate;

    void MotionDelegate(MotionDetectionDelegate callback) { motionDelegate = std::move(callback); }

    // Gives the bubble a kind and special code (Kinds below) and rebuilds its look. Never
    // clears FrostedState or isThundered.
    void SetBubbleColor(int id, int specialCode, bool animateTouch);
    void SetPartVisible();
    // Back to the defaults for reuse; keeps velocity, the controller, the motion queue and the
    // motion callback.
    void ResetBubbleProperties();
    // Removes one ice layer; a colour newID recolours the bubble (not a thunder bubble).
    void Defrost(int newID);
    // Takes this bubble out of its neighbours' link lists; a popped one thaws them.
    void DisconnectBubble(bool isKilled);

    // Takes the display object away: a pooled one goes back to the pool with its overlays
    // destroyed, any other is destroyed. The display reference becomes none.
    void ReleaseShowingPart();

    // Motion and the sequences that end a bubble's life.
    // One flight step of a shot, bouncing off the side walls.
    void UpdateMove();
    // The flight trail of a shot, turned with its velocity.
    void AttachFire();
    void UpdateFireRotation();
    // A timed move through the motion queue; replaces this bubble's own sequences.
    void moveTo(Vector3 destination, float duration, Vector3 manipulate);
    Sequence tweenTo(Vector3 destination, float duration, Vector3 manipulate);
    // The pop, the fall and the launch of a bullet left over at a win; each ends in Deactive
    // and points (a pop or fall gives POP_POINTS). Run as a sequence of whoever hands the bubble
    // over.
    static constexpr int POP_POINTS = 20;
    Sequence kill();
    Sequence drop();
    Sequence shootUp(int point);
    // A freed dragon bubble's bird grows and leaves falling leaves.
    Sequence ActiveBird();
    // Back to the pool, as a fresh record.
    void Deactive();
    // The pop effect at the bubble; hides obj if given.
    void EffectBubble(GameObject* obj);
    // Swallowed: into the black hole it has been attached to, or pulled to a point.
    void SuckIntoSpiral();
    void SuckIntoBlackHole(Vector3 destination);
    // The ripple through the cluster from a bubble that has just landed at newBallPos.
    using HitAnimTable = std::shared_ptr<std::vector<Ref<Bubble>>>;
    static constexpr int HIT_ANIM_MAX_BUBBLES = 50;
    void PlayHitAnim(Vector3 newBallPos);
    void PlayHitAnimCorStart(Vector3 newBallPos, float force, HitAnimTable animTable);
    Sequence PlayHitAnimCor(Vector3 newBallPos, float force, HitAnimTable animTable);
    // Scratch mark of the board's walks over links: equal to a walk's stamp once it was seen.
    unsigned walkMark = 0;
    // Taken off the board list; the board drops the entry at its next compaction.
    bool offList = false;
    // The board's cell lookup holds this bubble while it equals the lookup's stamp.
    uint64_t indexedIn = 0;

  protected:
    void Awake() override;
    // A pooled bubble's handles to its own parts were retired with it; take them again.
    void OnSpawned() override;
    void Start() override;

  private:
    // Creates an overlay (identifier 28-30) under the display object, dz in front of the bubble.
    GameObject* AddOverlay(int overlayId, float dz);
};

// The bubble a link names (the rules walk links of any board's bubbles this way).
inline Bubble* LinkedBubble(const Ref<Bubble>& link) { return link.get(); }
