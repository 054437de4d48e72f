#pragma once
#include <string>

#include "platform/KeyedAnimation.h"
#include "platform/MathTypes.h"

class Animation;
class Animator;
class GameObject;
class SkeletonAnimation;

// The keyed clips that bubbles' display objects play, and helpers that attach them. Board
// templates call the Add* helpers; the clips are exposed for tests and for the gallery.
namespace DisplayAnimations {

inline constexpr float kTouchedSeconds = 0.3f;

// "Touched": a squash and settle on landing or when a neighbour lands; ends at scale 1.
AnimationClip Touched();
// "ShrinkToOne": stamps down from large onto the spot (the high-score stamp).
AnimationClip ShrinkToOne();

// Monster 15 or 16. The figure's face is the skeleton's child "Face"; "state1" keeps the mouth
// shut and bobs gently (loops), "state2" opens the mouth wide and holds it until "state1".
std::string MonsterSprite(int kind, bool open);
AnimationClip MonsterIdle(int kind);
AnimationClip MonsterSwallow(int kind);

// A caged dragon bird (kinds 21-25) flapping twice, then resting; loops.
AnimationClip BirdFlap(int kind);

// Idle life for special looks; they turn only, so "Touched" keeps the scale to itself.
// "Spin": a full turn every `secondsPerTurn` (negative turns clockwise); loops.
AnimationClip Spin(float secondsPerTurn);
// "Tick": a fidget to and fro, like a bomb about to go; loops.
AnimationClip Tick();
// "Wobble" of a child at `path` (the coin in a coin bubble); loops.
AnimationClip Wobble(const std::string& path);

// An Animation playing `clip` as `name` from the object's start, looping.
Animation* AddIdle(GameObject* object, const std::string& name, AnimationClip clip);

// An Animator with "Touched", disabled until a touch enables it (the bubble does that).
Animator* AddTouched(GameObject* display);
// An Animation with "ShrinkToOne", not started.
Animation* AddShrinkToOne(GameObject* object);
// Builds the face under `skeleton` and its SkeletonAnimation, starting in "state1".
SkeletonAnimation* AddMonsterFigure(GameObject* skeleton, int kind, Vector2 size, int sortingOrder);
// Makes a bird sprite object flap (loops from its start).
Animation* AddBirdFlap(GameObject* bird, int kind);

}  // namespace DisplayAnimations
