/*
 * Builds a small test scene in one pass: a camera, a row of bubbles that pulse in turn, a title,
 * and a canvas with a button that counts its presses. The pulsing has no update loop; each tween's
 * completion callback starts the next one, so the chain keeps itself going once Start sets it off.
 * The press count lives on the PulseRow component, and the button's listener raises it and
 * rewrites the label.
 */
#include "scenes/PlaceholderScene.h"

#include <string>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"

namespace {

// Bubbles that pulse one after another: each tween starts the next when it completes.
class PulseRow : public Component {
public:
    std::vector<GameObject*> bubbles;
    // Raised by the button's listener; the pulsing does not read it.
    int presses = 0;

    void PulseFrom(size_t index) {
        // Without bubbles the chain ends here, and nothing restarts it if some are added later.
        if (bubbles.empty()) return;
        // The index keeps growing and the remainder wraps it: with six bubbles, index 6 is the
        // first bubble again.
        GameObject* b = bubbles[index % bubbles.size()];
        b->transform().setLocalScale({1, 1, 1});
        Tween::Scale(b, {1.25f, 1.25f, 1}, 0.35f).SetEase(Ease::OutBack).OnComplete([this, b, index] {
            Tween::Scale(b, {1, 1, 1}, 0.25f).SetEase(Ease::InBack).OnComplete([this, index] { PulseFrom(index + 1); });
        });
    }

protected:
    void Start() override { PulseFrom(0); }
};

// One colour for each bubble, indexed by the loop that builds the row, so a longer row needs more
// entries here.
constexpr unsigned kColours[] = {0xff5a5f, 0xffc93c, 0x3fa7ff, 0x4cd97b, 0xb57cff, 0xff9f43};

}  // namespace

void BuildPlaceholderScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4;
    camera->backgroundColor = Color::FromRGB(0x223a5e);

    GameObject* row = GameObject::Create("Bubbles");
    auto* pulse = row->AddComponent<PulseRow>();
    for (int i = 0; i < 6; ++i) {
        GameObject* b = GameObject::Create("Bubble" + std::to_string(i + 1), &row->transform());
        // Centres the row on x 0: the six bubbles run from -1.875 to 1.875, and the 0.75 step
        // leaves 0.05 between pictures 0.7 wide.
        b->transform().setLocalPosition({-1.875f + 0.75f * float(i), 0.8f, 0});
        auto* sr = b->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Named("bubble_" + std::to_string(i + 1), {0.7f, 0.7f});
        sr->color = Color::White();
        pulse->bubbles.push_back(b);
        // A tinted circle underneath, so the row shows even before the art is there.
        GameObject* shadow = GameObject::Create("Shadow", &b->transform());
        shadow->transform().setLocalPosition({0, 0, 0.1f});
        auto* ss = shadow->AddComponent<SpriteRenderer>();
        ss->sprite = Sprite::Named("builtin/circle", {0.7f, 0.7f});
        ss->color = Color::FromRGB(kColours[i]);
        ss->sortingOrder = -1;
    }

    GameObject* title = GameObject::Create("Title");
    title->transform().setPosition({0, 2.3f, 0});
    auto* tm = title->AddComponent<TextMesh>();
    tm->text = "Bubble Paws";
    tm->fontSize = 0.6f;
    tm->bold = true;
    tm->color = Color::FromRGB(0xfff4d6);

    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>()->Stretch();

    GameObject* buttonObject = GameObject::Create("PlayButton", &canvasObject->transform());
    auto* rect = buttonObject->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.3f};
    rect->sizeDelta = {520, 150};
    auto* image = buttonObject->AddComponent<Image>();
    image->sprite = Sprite::Named("button_wide");
    image->color = Color::FromRGB(0x4cd97b);
    auto* button = buttonObject->AddComponent<Button>();

    GameObject* labelObject = GameObject::Create("Label", &buttonObject->transform());
    labelObject->AddComponent<RectTransform>()->Stretch();
    auto* label = labelObject->AddComponent<Text>();
    label->text = "Tap me";
    label->fontSize = 64;
    label->bold = true;
    // The listener keeps plain pointers to the row's component and the label, so both have to live
    // as long as the button.
    button->AddListener([pulse, label] {
        ++pulse->presses;
        label->text = "Tapped " + std::to_string(pulse->presses) + (pulse->presses == 1 ? " time" : " times");
    });
}
