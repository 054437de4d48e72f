#pragma once
#include "platform/MathTypes.h"
#include "platform/Prefab.h"

class GameObject;
struct PlayField;

// The effect templates of the board and of the end of a game. Every effect plays its
// animation when it appears and then goes away by itself (back to the effects pool if it was
// lent from there, else destroyed), so callers may also hand it back later without harm.
namespace EffectPrefabs {

// Pop: a ring of droplets that expands and fades (~0.35 s); tint it with TintLike.
Prefab PopBurst();
// Bomb: the blast star scales up and fades.
Prefab BombBoom();
// Ice break: shards fly out spinning and fade.
Prefab IceShards();
// Thunder: a beam across the play field's width that flickers; Animator state "Thunder".
Prefab ThunderStrike();
// Sizes a strike made from ThunderStrike() to the field it is shown in.
void SpanThunderStrike(GameObject* strike, const PlayField& field);
// A shot's comet tail; lives as long as the shot keeps it.
Prefab ShotTrail();
// Victory sparkle.
Prefab StarEffect();
// Leaves of dragon kind 21-25 drifting down with sway and spin.
Prefab FallingLeaves(int dragonKind);
// What a freed bird leaves behind: a glowing heart that pulses, rises and fades.
Prefab Cure();
// A firework burst; Animator state "Firework".
Prefab Firework();

// The colour of colour look 1-6 (bubble_N, spread_N), brightened for a glow.
Color LookColour(int look);
// Tints an effect like the bubble look it replaces: a bubble_N or spread_N display gives its
// colour, anything else white (a reused effect must not keep an old tint).
void TintLike(GameObject* effect, const GameObject* display);

}  // namespace EffectPrefabs
