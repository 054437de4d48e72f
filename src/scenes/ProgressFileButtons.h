#pragma once
#include <functional>

class GameObject;

// "Save progress to a file" and "Load progress from a file" on the home screen, where the
// platform offers them (the web build: the browser's download and file picker carry the same
// file the desktop's --export-progress writes and --import-progress reads).
namespace ProgressFileButtons {

struct Actions {
    std::function<void()> save, load;
};
// Set by the platform's entry point before the first scene; empty actions: no buttons.
void Offer(Actions actions);
bool Offered();
// The row of two buttons at the top of the home screen's canvas; null when not offered.
GameObject* AddTo(GameObject* canvas);

}  // namespace ProgressFileButtons
