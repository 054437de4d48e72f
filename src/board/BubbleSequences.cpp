// A bubble's behaviour over time: the flight step of a shot, its trail, timed moves, and the
// sequences that end its life (pop, fall, launch, bird, swallow), plus the landing ripple.
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <unordered_set>

#include "board/Bubble.h"
#include "board/BubbleEffects.h"
#include "board/BubblePrefabManager.h"
#include "board/EffectPrefabs.h"
#include "board/IBoardController.h"
#include "core/GameplaySound.h"
#include "core/MovingQueue.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/ObjectPool.h"
#include "platform/Prefab.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace {

// Seconds per count of dieDelayCount: a bubble with count 3 pops 0.15 s after the wave starts.
constexpr double kPopDelayStep = 0.05;
constexpr float kReleaseAfterPop = 1.0f;
// Outlasts kBirdWait, so the bird sequence that kill() starts can finish before the bubble is
// released.
constexpr float kReleaseAfterDragonPop = 3.5f;
constexpr float kDropWait = 1.0f;
constexpr float kLaunchWait = 1.0f;
constexpr float kEffectLifetime = 1.0f;
constexpr float kBirdScale = 1.1f;
constexpr float kBirdGrowSeconds = 1.0f;
constexpr double kBirdWait = 1.3;
constexpr float kSpiralMoveSeconds = 1.0f;
constexpr float kSpiralShrinkSeconds = 1.5f;
constexpr float kSuckSeconds = 2.0f;
constexpr float kHitForce = 0.15f;
constexpr float kRadiansToDegrees = 57.29578f;

// The sequences hold their bubble weakly (self): the handle reads empty once the bubble is
// destroyed or released to the pool, so a sequence never reaches the object's next life.
ObjectPool& EffectsPool() { return ObjectPool::Get(GlobalData::EFFECTS_POOL_NAME); }

// The bubble's own controller comes first, the current one is the fallback; the result may still
// be null.
IBoardController* ControllerOf(const Bubble& b) {
    IBoardController* c = b.gameplayController.get();
    return c ? c : IBoardController::Current();
}

// The play field of the bubble's game; a bubble outside a game has the default one.
const PlayField& FieldOf(const Bubble& b) {
    static const PlayField kOutsideAGame;
    IBoardController* c = ControllerOf(b);
    return c ? c->playField : kOutsideAGame;
}

void DestroyChildren(GameObject* object) {
    if (!object) return;
    // Works on a copy of the child list, so destroying children cannot upset the loop. Each child
    // is hidden first and disappears at once, whenever its destruction takes effect.
    std::vector<Transform*> children = object->transform().children();
    for (Transform* child : children) {
        child->gameObject()->SetActive(false);
        Destroy(child->gameObject());
    }
}

void SetKinematic(Bubble& b, bool kinematic) {
    Rigidbody2D* body = b.GetComponent<Rigidbody2D>();
    if (!body) return;
    if (kinematic) {
        body->SetBodyType(RigidbodyType2D::Kinematic);
        // Kinematic keeps the velocity; a pooled bubble must come back at rest.
        body->setVelocity({});
        body->setAngularVelocity(0);
    } else {
        body->SetBodyType(RigidbodyType2D::Dynamic);
    }
}

const BubblePrefabManager* Catalog() { return BubblePrefabManager::_instance; }

}  // namespace

// Moves by the whole velocity on each call, with no time scaling, so velocity is a distance per
// step. The delegate sees the new position and answers with a code: 1 means the left wall, 2 the
// right wall, and other codes leave position and velocity alone.
void Bubble::UpdateMove() {
    if (!isMoving) return;
    Vector3 at = transform().position();
    at.x += velocity.x;
    at.y += velocity.y;
    transform().setPosition(at);
    if (!motionDelegate) return;
    int code = motionDelegate(at, this);
    const PlayField& field = FieldOf(*this);
    const float R = field.BUBBLE_RADIUS;
    if (code == 2 || code == 1) {
        velocity.x = -velocity.x;
        // The centre is put back half of BUBBLE_RADIUS inside the wall. With a right wall at 2.5
        // and BUBBLE_RADIUS 0.5 it lands on 2.25. Left beyond the wall, the bubble could be
        // reported again on the next step and have its direction flipped back.
        at.x = code == 2 ? field.RightWall - R / 2 : field.LeftWall + R / 2;
        transform().setPosition(at);
        UpdateFireRotation();
    }
}

void Bubble::AttachFire() {
    const BubblePrefabManager* catalog = Catalog();
    if (!catalog || !catalog->RocketFirePrefab) return;
    GameObject* trail = Instantiate(catalog->RocketFirePrefab, transform().position());
    if (!trail) return;
    // Parented so that it travels with the shot, then centred on it.
    trail->transform().SetParent(&transform(), false);
    trail->transform().setLocalPosition(Vector3{});
    MovingEffect = trail;
    UpdateFireRotation();
}

void Bubble::UpdateFireRotation() {
    GameObject* trail = MovingEffect.get();
    if (!trail) return;
    // The trail's unturned look belongs to a shot going straight up: velocity (0, 1) gives 90 - 90
    // = 0 degrees, and (1, 0) gives -90.
    float angle = std::atan2(velocity.y, velocity.x) * kRadiansToDegrees - 90.0f;
    trail->transform().setEulerAngles({0, 0, angle});
}

namespace {
void DestroyTrail(Bubble& b) {
    if (GameObject* trail = b.MovingEffect.get()) {
        trail->SetActive(false);
        Destroy(trail);
    }
    // With the handle cleared, a later UpdateFireRotation finds no trail and does nothing.
    b.MovingEffect.reset();
}
}  // namespace

void Bubble::moveTo(Vector3 destination, float duration, Vector3 manipulate) {
    // A move replaces whatever sequence the bubble was running, so two of them never fight over
    // its position.
    StopAllSequences();
    StartSequence(tweenTo(destination, duration, manipulate));
}

// isMoving stays set for as long as the queue works. Without a queue the bubble jumps straight to
// the destination, and duration and manipulate play no part.
Sequence Bubble::tweenTo(Vector3 destination, float duration, Vector3 manipulate) {
    Ref<Bubble> self = this;
    isMoving = true;
    if (MovingQueue* queue = movingQueue.get()) {
        co_await queue->tweenTo(destination, duration, manipulate, {}, 0);
        if (!self) co_return;
    } else {
        transform().setPosition(destination);
    }
    isMoving = false;
}

// Pops the bubble in place: wait for its turn in the wave, run what its kind triggers, show the
// burst, then release the object and pay the points. markedToKill is set before the first wait, so
// DropEveryThing and the ripple pass over a bubble that is still waiting to pop.
Sequence Bubble::kill() {
    Ref<Bubble> self = this;
    float delay = kReleaseAfterPop;
    isMoving = false;
    markedToKill = true;
    DestroyTrail(*this);

    // Transparent and coin bubbles pop as the shot passes, without the wave delay.
    if (!BubbleKinds::IsPassThrough(ID) && dieDelayCount > 0) {
        co_await Wait(dieDelayCount * kPopDelayStep);
        if (!self) co_return;
    }

    if (BubbleKinds::IsMonster(ID)) {
        // Sits after the wave delay, so the count changes when the monster visibly pops.
        if (IBoardController* c = ControllerOf(*this)) c->ReduceShootTrigger();
    } else if (ID == BubbleKinds::COIN_BUBBLE) {
        DestroyChildren(ShowingPart.get());
        if (IBoardController* c = ControllerOf(*this)) c->SpawnCoinAt(transform().position());
        GameplaySound::Play(GameplaySound::sfxClick);
    } else if (isThundered) {
        const BubblePrefabManager* catalog = Catalog();
        if (catalog && catalog->ThunderEffectPrefab) {
            Vector3 at = transform().position();
            // A strike across the row; the effect goes away by itself.
            if (GameObject* strike = Instantiate(catalog->ThunderEffectPrefab, {0, at.y, at.z})) {
                EffectPrefabs::SpanThunderStrike(strike, FieldOf(*this));
                if (Animator* animator = strike->GetComponent<Animator>()) animator->Play("Thunder");
            }
        }
    } else if (BubbleKinds::IsDragon(ID)) {
        delay = kReleaseAfterDragonPop;
        StartSequence(ActiveBird());
    }

    // Only the look is hidden here. The object itself lives on for the delay, because sequences
    // started on it may still be running.
    EffectBubble(ShowingPart.get());
    co_await Wait(delay);
    if (!self) co_return;
    // Fetched before Deactive, which resets the bubble and may return it to the pool. After that
    // call only locals and constants are used.
    IBoardController* controller = ControllerOf(*this);
    Deactive();
    if (controller) controller->GiveBubblePoint(POP_POINTS);
}

// Lets the bubble fall for one second, bursts it where it is, and releases it a second later, so
// its points arrive about two seconds after the drop begins.
Sequence Bubble::drop() {
    Ref<Bubble> self = this;
    // Whatever moved this bubble (a ripple, a move, a glide) gives way to the fall.
    StopAllSequences();
    // The queue and the tweens move the object from outside this bubble's own sequences, so each
    // has to be stopped separately or it would pull against the fall.
    if (MovingQueue* queue = movingQueue.get()) queue->StopAllSequences();
    Tween::Kill(gameObject());
    isMoving = false;
    markedToKill = true;
    DestroyTrail(*this);

    // Leaves the board but keeps its world position; as a child it would go on moving with the
    // board.
    transform().SetParent(nullptr, true);
    // Must come before the push, since a kinematic body does not respond to forces.
    SetKinematic(*this, false);
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>())
        body->AddForce({Random::Range(-50.0f, 50.0f), 100.0f});
    // The coin look is removed without spawning a coin; that happens only in kill().
    if (ID == BubbleKinds::COIN_BUBBLE) DestroyChildren(ShowingPart.get());
    // A dragon that falls is freed too: its bird flies out of the falling cage.
    if (BubbleKinds::IsDragon(ID)) StartSequence(ActiveBird());

    co_await Wait(kDropWait);
    if (!self) co_return;
    // Frozen in mid-air so that the burst appears where the bubble vanishes.
    SetKinematic(*this, true);
    EffectBubble(ShowingPart.get());

    co_await Wait(kDropWait);
    if (!self) co_return;
    IBoardController* controller = ControllerOf(*this);
    Deactive();
    if (controller) controller->GiveBubblePoint(POP_POINTS);
}

// Throws the bubble upwards and then ends it as drop() does, in two waits of one second, but pays
// the points the caller passes instead of POP_POINTS.
Sequence Bubble::shootUp(int point) {
    Ref<Bubble> self = this;
    isMoving = false;
    DestroyTrail(*this);
    transform().SetParent(nullptr, true);
    SetKinematic(*this, false);
    if (Rigidbody2D* body = GetComponent<Rigidbody2D>()) {
        // The range is lopsided, so throws lean to the right: the average sideways push is +50.
        float x = Random::Range(-50.0f, 150.0f);
        // A bubble outside a game is thrown as a puzzle game throws it.
        const IBoardController* controller = ControllerOf(*this);
        // A mode other than puzzle or endless adds no push, and the bubble simply falls.
        const GlobalData::GameMode mode = controller ? controller->session.mode : GlobalData::PUZZLE_MODE;
        if (mode == GlobalData::PUZZLE_MODE)
            body->AddForce({x, Random::Range(330.0f, 400.0f)});
        else if (mode == GlobalData::ENDLESS_MODE)
            body->AddForce({x, Random::Range(300.0f, 400.0f)});
    }

    co_await Wait(kLaunchWait);
    if (!self) co_return;
    SetKinematic(*this, true);
    EffectBubble(ShowingPart.get());

    co_await Wait(kLaunchWait);
    if (!self) co_return;
    IBoardController* controller = ControllerOf(*this);
    Deactive();
    if (controller) controller->GiveBubblePoint(point);
}

// Frees the bird from a dragon's display: it is detached, grows for a second, then gives way to
// leaves and the birdReleased callback. The display needs at least two children, the bird being
// child 1; otherwise only the cure effect and the final completion flag remain.
Sequence Bubble::ActiveBird() {
    const BubblePrefabManager* catalog = Catalog();
    Ref<GameObject> bird;
    if (GameObject* display = ShowingPart.get(); display && display->transform().childCount() > 1)
        bird = display->transform().GetChild(1)->gameObject();
    // Once detached, the bird is no longer hidden or released together with the display it came
    // from.
    if (GameObject* b = bird.get()) b->transform().SetParent(nullptr, true);
    if (catalog && catalog->cure) Instantiate(catalog->cure, transform().position());

    if (GameObject* b = bird.get()) {
        const Prefab* leaves = nullptr;
        // Dragons start at 21, so dragon 23 takes fallingLeaves[2].
        if (catalog && BubbleKinds::IsDragon(ID)) leaves = &catalog->fallingLeaves[size_t(ID - 21)];
        // Template and callback are copied into the completion handler, which runs a second later
        // and must not depend on the bubble or the catalog still being there.
        Prefab leavesTemplate = leaves ? *leaves : Prefab{};
        std::function<void(Vector3)> released = catalog ? catalog->birdReleased : nullptr;
        Tween::Scale(b, {kBirdScale, kBirdScale, kBirdScale}, kBirdGrowSeconds)
            .OnComplete([bird, leavesTemplate, released] {
                GameObject* grown = bird.get();
                if (!grown) return;
                Vector3 at = grown->transform().position();
                grown->SetActive(false);
                Destroy(grown);
                // The leaves drift down and go away by themselves.
                if (leavesTemplate) Instantiate(leavesTemplate, at);
                if (released) released(at);
            });
    }

    // Longer than the one-second growth, so the game is marked complete about 0.3 s after the bird
    // has gone. The bubble itself is not touched after the wait, so no check of its handle is
    // needed.
    co_await Wait(kBirdWait);
    if (GameManager* game = GameManager::currentInstance) game->isComplete = true;
}

// Releases the look, the overlay and the object, in that order. Callers must treat the bubble as
// gone afterwards: in the pool it may begin another life.
void Bubble::Deactive() {
    ReleaseShowingPart();
    // An overlay already on its way out is left alone, so it is not destroyed twice.
    if (GameObject* overlay = AccessoryPart.get(); overlay && !overlay->isDestroying()) {
        overlay->SetActive(false);
        Destroy(overlay);
    }
    ObjectPool& pool = EffectsPool();
    // Only an object the pool handed out may go back to it; one created in another way is
    // destroyed.
    if (pool.IsSpawned(gameObject()))
        pool.Despawn(gameObject());
    else
        Destroy(gameObject());
    ResetBubbleProperties();
}

void Bubble::EffectBubble(GameObject* obj) {
    // The bomb test comes first, so an iced bomb still shows the boom. Specials 1 and 2 break as
    // ice, and the rest use the ordinary explosion.
    const Prefab& effect = ID == BubbleKinds::BOMB_BUBBLE   ? BubbleEffects::bubbleBoom
                           : (special == 1 || special == 2) ? BubbleEffects::iceBreak
                                                            : BubbleEffects::bubbleExplosion;
    if (effect) {
        ObjectPool& pool = EffectsPool();
        if (GameObject* shown = pool.Spawn(effect, transform().position(), Vector3{}, nullptr)) {
            EffectPrefabs::TintLike(shown, obj);  // the burst takes the colour of the look it replaces
            pool.Despawn(shown, kEffectLifetime);
        }
    }
    // Hidden rather than destroyed, because Deactive still has to release it.
    if (obj) obj->SetActive(false);
}

// Pulls the bubble to its parent's origin while shrinking it. The move takes 1 s and the shrink
// 1.5 s, so for the last half second it shrinks on the spot, and the object is destroyed as the
// scale reaches zero.
void Bubble::SuckIntoSpiral() {
    if (Collider2D* collider = GetComponent<Collider2D>()) Destroy(collider);
    Vector3 at = transform().position();
    at.z -= 2;
    transform().setPosition(at);
    Tween::MoveLocal(gameObject(), Vector3{}, kSpiralMoveSeconds);
    Tween::Scale(gameObject(), Vector3{}, kSpiralShrinkSeconds);
    Destroy(gameObject(), kSpiralShrinkSeconds);
}

void Bubble::SuckIntoBlackHole(Vector3 destination) {
    // Without its collider the bubble can no longer be touched on its way in.
    if (Collider2D* collider = GetComponent<Collider2D>()) Destroy(collider);
    if (MovingQueue* queue = movingQueue.get()) queue->SuckInto(destination, kSuckSeconds, Vector3{}, {});
}

// Spreads the ripple breadth-first over the links, starting from the landed bubble, so the nearest
// neighbours are served first when the cap is reached. The landed bubble itself does not ripple.
void Bubble::PlayHitAnim(Vector3 newBallPos) {
    // Shared ownership, because the ripple sequences hold the table and can outlive this call.
    auto animTable = std::make_shared<std::vector<Ref<Bubble>>>();
    std::deque<Bubble*> queue{this};
    std::unordered_set<const Bubble*> visited{this};
    while (!queue.empty()) {
        Bubble* from = queue.front();
        queue.pop_front();
        for (size_t i = 0; i < from->linkedBubbles.size(); ++i) {
            Bubble* n = from->linkedBubbles[i].get();
            if (!n || visited.count(n)) continue;
            if (std::find(animTable->begin(), animTable->end(), n) != animTable->end()) continue;
            // Past the cap nothing more is queued, and the loop just drains what is left.
            if (int(animTable->size()) >= HIT_ANIM_MAX_BUBBLES || animStarted) continue;
            // A neighbour that is already rippling or popping refuses to start, but it is still
            // queued below, so the wave passes through it without using up the cap.
            n->PlayHitAnimCorStart(newBallPos, kHitForce, animTable);
            queue.push_back(n);
            visited.insert(n);
        }
    }
}

void Bubble::PlayHitAnimCorStart(Vector3 newBallPos, float force, HitAnimTable animTable) {
    // A second ripple would take a displaced position as its rest position and leave the bubble
    // off its cell.
    if (animStarted || markedToKill) return;
    StartSequence(PlayHitAnimCor(newBallPos, force, std::move(animTable)));
}

Sequence Bubble::PlayHitAnimCor(Vector3 newBallPos, float force, HitAnimTable animTable) {
    Ref<Bubble> self = this;
    animStarted = true;
    if (animTable) animTable->push_back(this);
    co_await FixedStep();
    if (!self) co_return;
    // A pop or fall may have begun during the wait; the ripple then gives way without moving the
    // bubble.
    if (markedToKill) {
        animStarted = false;
        co_return;
    }

    Vector3 at = transform().position();
    float d = Vector3::Distance(at, newBallPos);
    // Kept in local coordinates, so the bubble keeps following the board while it ripples.
    const Vector3 start = transform().localPosition();
    // Also protects the division by d below.
    if (!(d > 0)) {  // no direction to push in
        transform().setLocalPosition(start);
        animStarted = false;
        co_return;
    }
    // Nearer bubbles are pushed further and faster. At distance 0.5 the force is 0.15 + 2 = 2.15,
    // which gives a shift of 0.1075 and a speed of 10.75, or about 0.09 s outwards; at distance 1
    // it is 1.15, a shift of 0.0575 and about 0.17 s.
    force += 1 / d;
    Vector3 dir = at - newBallPos;
    if (Transform* board = transform().parent()) {
        if (Transform* holder = board->parent()) {
            // Expressed in the board's frame, which may be turned by what holds it.
            float radians = -holder->eulerAngles().z / kRadiansToDegrees;
            // A plain rotation by the holder's negative angle: with the holder turned 90 degrees,
            // a world push of (1, 0) becomes (0, -1).
            float c = std::cos(radians), s = std::sin(radians);
            dir = {dir.x * c - dir.y * s, dir.x * s + dir.y * c, dir.z};
        }
    }
    dir = dir.normalized();
    const Vector3 target = start + dir * force / 20;
    const float speed = force * 5;

    double t0 = Time::time;
    float covered = 0;
    // Progress is computed from elapsed time rather than added up per frame, so the frame rate
    // does not change how long the push lasts.
    do {
        covered = float(Time::time - t0) * speed;
        transform().setLocalPosition(Vector3::Lerp(start, target, covered));
        co_await EndOfFrame();
        if (!self) co_return;
    } while (covered < 1);

    // The way back starts from where the bubble actually is, so there is no jump between the two
    // legs.
    const Vector3 last = transform().localPosition();
    t0 = Time::time;
    do {
        covered = float(Time::time - t0) * speed;
        transform().setLocalPosition(Vector3::Lerp(last, start, covered));
        co_await EndOfFrame();
        if (!self) co_return;
    } while (covered < 1);

    // Set exactly, so that rounding cannot add up over many ripples and shift the bubble off its
    // cell.
    transform().setLocalPosition(start);
    animStarted = false;
}
