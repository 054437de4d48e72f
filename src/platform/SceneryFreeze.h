#pragma once
#include <vector>

class GameObject;

// While a game is paused the world behind its menu holds still, as the paused game does: keyed
// animations (Animation, Animator, SkeletonAnimation) and drifting decorations of objects outside the
// subtrees left awake advance by no time until the freeze ends, and pick up where they stopped. A still
// screen is then not drawn again at all.
//   SceneryFreeze::Begin({pauseMenu, dimmer});  ...  SceneryFreeze::End();
// A scene that unloads ends its freeze.
namespace SceneryFreeze {
void Begin(const std::vector<GameObject*>& awake);
void End();
bool Active();
// Whether object holds still now (a freeze is on, and it is outside every subtree left awake).
bool Holds(const GameObject* object);
// The seconds an animation on object advances by this frame: Time::deltaTime, or 0 while it holds.
float DeltaFor(const GameObject* object);
}  // namespace SceneryFreeze
