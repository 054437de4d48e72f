#include "scenes/ProgressFileButtons.h"

#include <utility>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Translate.h"
#include "scenes/SceneKit.h"

namespace ProgressFileButtons {
namespace {
Actions& Current() {
    static Actions actions;
    return actions;
}
}  // namespace

void Offer(Actions actions) { Current() = std::move(actions); }

bool Offered() { return Current().save && Current().load; }

GameObject* AddTo(GameObject* canvas) {
    if (!Offered()) return nullptr;
    // Above the bubbles, clear of the title; tall enough for a thumb on a small phone.
    GameObject* row = SceneKit::MakeNode(canvas, "ProgressFiles", {0.5f, 0.94f}, {0, 0}, {1000, 170});
    SceneKit::MakeButton(row, "SaveProgressButton", Tr("Save progress to a file"), {0.5f, 0.5f}, {-255, 0},
                         {480, 165}, SceneKit::kButtonBlue, [] {
                             if (Current().save) Current().save();
                         });
    SceneKit::MakeButton(row, "LoadProgressButton", Tr("Load progress from a file"), {0.5f, 0.5f}, {255, 0},
                         {480, 165}, SceneKit::kButtonBlue, [] {
                             if (Current().load) Current().load();
                         });
    return row;
}

}  // namespace ProgressFileButtons
