#include "scenes/ProgressFileButtons.h"

#include <utility>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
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
    // Above the bubbles, clear of the title and of the language button in the top right corner;
    // tall enough for a thumb on a small phone.
    GameObject* row = SceneKit::MakeNode(canvas, "ProgressFiles", {0.5f, 0.94f}, {0, 0}, {1000, 170});
    SceneKit::MakeButton(row, "SaveProgressButton", Tr("Save progress\nto a file"), {0.5f, 0.5f}, {-345, 0},
                         {330, 165}, SceneKit::kButtonBlue, [] {
                             if (Current().save) Current().save();
                         });
    SceneKit::MakeButton(row, "LoadProgressButton", Tr("Load progress\nfrom a file"), {0.5f, 0.5f}, {-5, 0},
                         {330, 165}, SceneKit::kButtonBlue, [] {
                             if (Current().load) Current().load();
                         });
    // Two lines each, so the label fits the button at its own size.
    for (Transform* child : row->transform().children())
        if (Text* label = SceneKit::ButtonLabel(child->gameObject()->GetComponent<Button>()))
            label->fontSize = 50;
    return row;
}

}  // namespace ProgressFileButtons
