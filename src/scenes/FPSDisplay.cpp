#include "scenes/FPSDisplay.h"

#include <cstdio>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"

void FPSDisplay::Start() {
    uitext = GetComponent<Text>();
    if (!uitext) uitext = gameObject()->GetComponentInChildren<Text>(true);
    timeleft = updateInterval;
}

std::string FPSDisplay::Format(float fps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", double(fps));
    return text;
}

Color FPSDisplay::ColorFor(float fps) {
    // The limits belong to the better colour: exactly 10 is yellow and exactly 30 is green.
    if (fps < 10) return Color::FromRGB(0xff3b30);
    if (fps < 30) return Color::FromRGB(0xffd60a);
    return Color::FromRGB(0x34c759);
}

GameObject* FPSDisplay::ShownPart() const {
    Text* text = uitext.get();
    // Null means the text sits on this very object (or there is none); callers then switch the
    // Text component instead.
    if (!text || text->gameObject() == gameObject()) return nullptr;
    // The child of this object that holds the text (with its backing) is what shows and hides.
    GameObject* part = text->gameObject();
    // In the overlay this climbs from "Text" to "Readout", whose parent is the root, and stops
    // there.
    while (part->transform().parent() && part->transform().parent()->gameObject() != gameObject())
        part = part->transform().parent()->gameObject();
    return part;
}

bool FPSDisplay::shown() const {
    if (GameObject* part = ShownPart()) return part->activeSelf();
    const Text* text = uitext.get();
    return text && text->enabled();
}

void FPSDisplay::SetShown(bool value) {
    if (GameObject* part = ShownPart())
        part->SetActive(value);
    else if (Text* text = uitext.get())
        text->setEnabled(value);
}

void FPSDisplay::Update() {
    if (Input::GetKeyDown(KeyCode::F3)) SetShown(!shown());
    // Real frame time, so the readout keeps going in a paused menu (time scale 0), where the
    // scaled frame time is zero.
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    timeleft -= dt;
    accum += 1.0f / dt;
    ++frames;
    if (timeleft > 0) return;
    float fps = accum / float(frames);
    // A hidden readout is left as it is: writing it would count as a change on screen.
    if (Text* text = uitext.get(); text && shown()) {
        text->text = Format(fps);
        text->color = ColorFor(fps);
    }
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

FPSDisplay* FPSDisplay::AddOverlay(bool shown) {
    for (const auto& o : World::Get().objects())
        if (auto* existing = o->GetComponent<FPSDisplay>()) {
            // Passing false leaves a visible readout visible; only true changes anything.
            existing->SetShown(shown || existing->shown());
            return existing;
        }
    World::BuildScope scope;
    GameObject* root = GameObject::Create("FPSDisplay");
    // The root has to survive scene changes for the search above to find it again.
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 900;  // over the game and its menus, under an advertisement
    root->AddComponent<RectTransform>()->Stretch();
    // A dark pill behind the text keeps it readable over any background.
    GameObject* pill = GameObject::Create("Readout", &root->transform());
    auto* rect = pill->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0, 1};
    rect->anchoredPosition = {20, -196};
    rect->sizeDelta = {250, 60};
    auto* backing = pill->AddComponent<Image>();
    backing->color = Color::FromRGB(0x1d1035, 0.7f);
    backing->raycastTarget = false;
    GameObject* label = GameObject::Create("Text", &pill->transform());
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 38;
    text->bold = true;
    text->text = "-- FPS";
    // Set on the pill directly, since SetShown needs uitext, which is unset until Start.
    pill->SetActive(shown);
    // Added once the label exists, because Start searches the children for it.
    auto* display = root->AddComponent<FPSDisplay>();
    return display;
}
