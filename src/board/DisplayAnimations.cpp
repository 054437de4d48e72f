/*
 * Builds the keyed clips of the display objects and attaches them through Animation, Animator or
 * SkeletonAnimation components. A clip names its targets by path from the object that plays it: an
 * empty path is that object, "Face" a child. Sprite changes run as clip events through SetSprite.
 * The Add helpers also decide what starts by itself and what waits for a caller.
 */
#include "board/DisplayAnimations.h"

#include <cmath>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"

namespace DisplayAnimations {
namespace {

// Keyed clips cannot change a sprite, so sprite swaps ride on clip events.
AnimationClip::Key3 S(float t, float x, float y) { return {t, {x, y, 1}}; }

// A missing child or renderer is passed over, so a clip may go on after its target has been
// removed. The new sprite takes the old one's size, so a swap never resizes the picture.
void SetSprite(GameObject& root, const std::string& path, const std::string& sprite) {
    Transform* t = path.empty() ? &root.transform() : root.transform().Find(path);
    if (!t) return;
    if (auto* renderer = t->gameObject()->GetComponent<SpriteRenderer>())
        renderer->sprite = Sprite::Named(sprite, renderer->sprite.size);
}

}  // namespace

AnimationClip Touched() {
    AnimationClip clip;
    // The swings get smaller: wide and flat, tall, then nearly still. The inner key times are
    // fixed, so kTouchedSeconds must stay above 0.24 to keep the keys in order.
    clip.Scale("", {S(0.0f, 1, 1), S(0.08f, 1.15f, 0.85f), S(0.17f, 0.95f, 1.05f), S(0.24f, 1.02f, 0.99f),
                    S(kTouchedSeconds, 1, 1)});
    return clip;
}

AnimationClip ShrinkToOne() {
    AnimationClip clip;
    // Shrinks past its final size to 0.9 at 0.2 s and rebounds. The alpha is full by 0.12 s, so
    // the landing is seen solid.
    clip.Scale("", {S(0.0f, 2.6f, 2.6f), S(0.2f, 0.9f, 0.9f), S(0.28f, 1.06f, 1.06f), S(0.36f, 1, 1)});
    clip.Alpha("", {{0.0f, 0}, {0.12f, 1}, {0.36f, 1}});
    return clip;
}

std::string MonsterSprite(int kind, bool open) {
    return "monster_" + std::to_string(kind) + (open ? "_open" : "_closed");
}

AnimationClip MonsterIdle(int kind) {
    AnimationClip clip;
    std::string closed = MonsterSprite(kind, false);
    // Shuts the mouth again after "state2", which leaves the open sprite in place.
    clip.Event(0, [closed](GameObject& root) { SetSprite(root, "Face", closed); });
    // First and last keys are equal in both tracks, so the loop has no jump.
    clip.Position("Face", {{0.0f, {0, 0, 0}}, {0.8f, {0, 0.015f, 0}}, {1.6f, {0, 0, 0}}});
    clip.Scale("Face", {S(0.0f, 1, 1), S(0.8f, 1.025f, 0.975f), S(1.6f, 1, 1)});
    clip.Looping();
    return clip;
}

AnimationClip MonsterSwallow(int kind) {
    AnimationClip clip;
    std::string open = MonsterSprite(kind, true);
    clip.Event(0, [open](GameObject& root) { SetSprite(root, "Face", open); });
    // Two equal keys hold the face at the centre, because the idle bob may have left it up to
    // 0.015 higher.
    clip.Position("Face", {{0.0f, {0, 0, 0}}, {0.6f, {0, 0, 0}}});
    // Ends at 1.04, so the held pose stays slightly swollen until the idle clip's keys bring the
    // scale back to 1.
    clip.Scale("Face", {S(0.0f, 1, 1), S(0.12f, 1.14f, 1.1f), S(0.3f, 1.03f, 1.05f), S(0.45f, 1.08f, 1.04f),
                        S(0.6f, 1.04f, 1.04f)});
    return clip;
}

AnimationClip BirdFlap(int kind) {
    const std::string up = "bird_" + std::to_string(kind), down = up + "_wings_down";
    AnimationClip clip;
    // Wings go up at 0, 0.3 and 0.6 and down at 0.15 and 0.45. The rotation runs on to 2.0, which
    // gives the rest of 1.4 s.
    for (float t : {0.0f, 0.3f, 0.6f}) clip.Event(t, [up](GameObject& root) { SetSprite(root, "", up); });
    for (float t : {0.15f, 0.45f}) clip.Event(t, [down](GameObject& root) { SetSprite(root, "", down); });
    clip.Rotation("", {{0.0f, -4}, {0.3f, 4}, {0.6f, -2}, {1.4f, 0}, {2.0f, -4}});
    clip.Looping();
    return clip;
}

AnimationClip Spin(float secondsPerTurn) {
    AnimationClip clip;
    // The sign picks the direction and the size gives the period: -4 becomes -360 degrees in 4 s.
    // Zero would put both keys at the same time, so pass a non-zero value.
    float turn = secondsPerTurn < 0 ? -360.0f : 360.0f, period = std::fabs(secondsPerTurn);
    clip.Rotation("", {{0, 0}, {period, turn}});
    clip.Looping();
    return clip;
}

AnimationClip Tick() {
    AnimationClip clip;
    // The second zero key at 1.6 makes the pause: 0.4 s of fidgeting, then 1.2 s of stillness.
    clip.Rotation("", {{0, 0}, {0.1f, -6}, {0.2f, 6}, {0.3f, -4}, {0.4f, 0}, {1.6f, 0}});
    clip.Looping();
    return clip;
}

AnimationClip Wobble(const std::string& path) {
    AnimationClip clip;
    clip.Rotation(path, {{0, -8}, {1.0f, 8}, {2.0f, -8}});
    clip.Looping();
    return clip;
}

Animation* AddIdle(GameObject* object, const std::string& name, AnimationClip clip) {
    auto* animation = object->AddComponent<Animation>();
    // Set here as well, so a clip that was not built to loop still works as an idle.
    clip.Looping();
    animation->AddClip(name, std::move(clip));
    animation->defaultClip = name;
    return animation;
}

Animator* AddTouched(GameObject* display) {
    auto* animator = display->AddComponent<Animator>();
    animator->AddState("Touched", Touched());
    animator->setEnabled(false);
    return animator;
}

// With no default clip set, the caller has to play "ShrinkToOne" by name.
Animation* AddShrinkToOne(GameObject* object) {
    auto* animation = object->AddComponent<Animation>();
    animation->AddClip("ShrinkToOne", ShrinkToOne());
    return animation;
}

SkeletonAnimation* AddMonsterFigure(GameObject* skeleton, int kind, Vector2 size, int sortingOrder) {
    GameObject* face = GameObject::Create("Face", &skeleton->transform());
    auto* renderer = face->AddComponent<SpriteRenderer>();
    // This size lasts for the figure's whole life, since each later mouth swap copies it from the
    // current sprite.
    renderer->sprite = Sprite::Named(MonsterSprite(kind, false), size);
    renderer->sortingOrder = sortingOrder;
    auto* figure = skeleton->AddComponent<SkeletonAnimation>();
    figure->DefineAnimation("state1", MonsterIdle(kind));
    figure->DefineAnimation("state2", MonsterSwallow(kind));
    figure->startingAnimation = "state1";
    figure->startingLoop = true;
    return figure;
}

// The bird needs its SpriteRenderer already, because the wing swaps change that renderer's sprite.
Animation* AddBirdFlap(GameObject* bird, int kind) {
    auto* animation = bird->AddComponent<Animation>();
    animation->AddClip("Flap", BirdFlap(kind));
    animation->defaultClip = "Flap";
    return animation;
}

}  // namespace DisplayAnimations
