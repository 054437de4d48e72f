/*
 * Shows a save notice as a banner over whatever scene is running. AddOverlay builds one hidden
 * banner that survives scene changes, and Update polls SaveNotice each frame, wraps a new notice,
 * sizes the banner to it and hides it when its time is up. The component sits on the root and only
 * the banner below it is switched on and off, so polling goes on while nothing is shown.
 */
#include "scenes/SaveNoticeDisplay.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "platform/RectTransform.h"
#include "platform/SaveNotice.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace {
constexpr size_t kLineWidth = 40;
constexpr float kLineHeight = 46;

// Relies on the banner being the root's first child, as AddOverlay makes it.
GameObject* Banner(const GameObject* root) { return root->transform().GetChild(0)->gameObject(); }
}  // namespace

SaveNoticeDisplay* SaveNoticeDisplay::AddOverlay() {
    // A second call returns the overlay already there, so notices are never split between two.
    for (const auto& o : World::Get().objects())
        if (auto* existing = o->GetComponent<SaveNoticeDisplay>()) return existing;
    World::BuildScope scope;
    GameObject* root = GameObject::Create("SaveNotice");
    DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = 950;  // over the game, its menus and the readout
    root->AddComponent<RectTransform>()->Stretch();
    GameObject* banner = GameObject::Create("Banner", &root->transform());
    auto* rect = banner->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -40};
    // Room for two lines, 2 * 46 + 40 = 132. Update sets the height anew for each notice.
    rect->sizeDelta = {1000, 2 * kLineHeight + 40};
    auto* backing = banner->AddComponent<Image>();
    backing->color = Color::FromRGB(0x5a1030, 0.9f);
    backing->raycastTarget = false;  // the game goes on under it
    GameObject* label = GameObject::Create("Text", &banner->transform());
    label->AddComponent<RectTransform>()->Stretch();
    auto* text = label->AddComponent<Text>();
    text->fontSize = 38;
    text->bold = true;
    banner->SetActive(false);
    return root->AddComponent<SaveNoticeDisplay>();
}

std::string SaveNoticeDisplay::Wrap(const std::string& text, size_t width) {
    std::string out, line;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        // The 1 is the blank before the word. With width 10, "disk is full now" breaks before
        // "full", as 7 + 1 + 4 is 12, and gives "disk is" and "full now". A single word longer
        // than the width is not split and gets a line to itself.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

void SaveNoticeDisplay::Update() {
    GameObject* banner = Banner(gameObject());
    if (auto notice = SaveNotice::Take()) {
        shown_ = Wrap(*notice, kLineWidth);
        size_t lines = 1 + size_t(std::count(shown_.begin(), shown_.end(), '\n'));
        // The `true` includes inactive objects: the banner is still hidden at this point.
        if (Text* text = banner->GetComponentInChildren<Text>(true)) text->text = shown_;
        banner->GetComponent<RectTransform>()->sizeDelta = {1000, float(lines) * kLineHeight + 40};
        banner->SetActive(true);
        // A notice that comes while another is up replaces it and gets the full time again.
        left_ = SHOWN_SECONDS;
        return;
    }
    if (left_ <= 0) return;
    // Real time: a paused game still lets the notice go.
    left_ -= Time::unscaledDeltaTime;
    if (left_ <= 0) banner->SetActive(false);
}

bool SaveNoticeDisplay::showing() const { return Banner(gameObject())->activeSelf(); }
const std::string& SaveNoticeDisplay::shownText() const { return shown_; }
