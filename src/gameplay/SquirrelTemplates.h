#pragma once
#include "platform/MathTypes.h"
#include "platform/Object.h"
#include "platform/Prefab.h"

class GameObject;
class Transform;

// The rescued squirrels' templates and their clips.
//   Figure: a sprite with a keyed animation ("Dropping" sways while gliding, "Landing" sits it
//   down with a bounce, "FadeoutAndDie" fades it and removes it) and a LittleSquirrelController.
//   Face: built inactive (the counter activates it once placed), with an Animator whose "End"
//   pops it and fades it away, and a SquirrelFaceController gliding to `target`.
//   Counter: the icon the faces fly to and the number of rescues beside it.
namespace SquirrelTemplates {

inline constexpr Vector2 kFigureSize{0.55f, 0.55f};
inline constexpr Vector2 kFaceSize{0.4f, 0.4f};
inline constexpr int kFigureOrder = 30;
inline constexpr int kFaceOrder = 40;

Prefab Figure();
Prefab Face(Ref<GameObject> target);
// The counter under `parent` at local (0, 0, z) so that its local frame is the world's while
// the parent (the camera) rests at the origin; its icon sits at iconAt (world).
GameObject* BuildCounter(Transform* parent, Vector3 iconAt);

}  // namespace SquirrelTemplates
