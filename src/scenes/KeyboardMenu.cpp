/*
 * Lets the keyboard drive a menu's buttons. Menus that are enabled stand in one shared list, and
 * only the last of them reads keys in Update, so enabling a popup silences the screen beneath and
 * disabling it hands the keys back. Arrow keys go through Next, which skips buttons that are
 * hidden or not interactable, and then Focus, which keeps one gold ring visible. Return and Space
 * click the focused button.
 */
#include "scenes/KeyboardMenu.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "scenes/SceneKit.h"

namespace {
// Menus in the order they were shown; the last one takes the keys.
std::vector<KeyboardMenu*>& Shown() {
    // A function's static is made at first use, so menus can register whatever the order in which
    // other statics are set up.
    static std::vector<KeyboardMenu*> menus;
    return menus;
}

constexpr const char* kRingName = "FocusRing";

bool Usable(const Button* button) {
    return button && button->interactable && button->gameObject()->activeInHierarchy();
}
}  // namespace

void KeyboardMenu::OnEnable() {
    auto& menus = Shown();
    // Taking the menu out first keeps it in the list once and moves it to the end when it is
    // enabled again.
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
    menus.push_back(this);
}

void KeyboardMenu::OnDisable() {
    auto& menus = Shown();
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
}

// The list holds plain pointers, so a destroyed menu must leave it; a second removal finds nothing
// and does no harm.
void KeyboardMenu::OnDestroy() { OnDisable(); }

KeyboardMenu* KeyboardMenu::Top() { return Shown().empty() ? nullptr : Shown().back(); }

int KeyboardMenu::Next(int from, int step) const {
    int count = int(buttons.size());
    // Going up to count lets the search come round to its start, so a sole usable button finds
    // itself. With no buttons the loop does not run and the modulo never divides by zero.
    for (int i = 1; i <= count; ++i) {
        // The remainder of a negative number is negative in C++, so count is added before the
        // second modulo. With four buttons, from 0 with step -1: -1 % 4 is -1, plus 4 is 3, the
        // last button.
        int index = ((from + step * i) % count + count) % count;
        if (Usable(buttons[size_t(index)].get())) return index;
    }
    return -1;
}

void KeyboardMenu::ShowRing(Button* button, bool shown) {
    if (!button) return;
    GameObject* owner = button->gameObject();
    GameObject* ring = nullptr;
    // The ring is looked up by name among the button's children, so it is made at the first focus
    // and reused afterwards.
    for (Transform* child : owner->transform().children())
        if (child->gameObject()->name == kRingName) ring = child->gameObject();
    if (!ring && shown) {
        // Four bars just outside the button's edges; they catch no presses.
        ring = SceneKit::MakeStretched(owner, kRingName);
        const Color gold = Color::FromRGB(0xffd43b);
        constexpr float kBar = 12, kGap = 10;
        struct Edge {
            Vector2 anchorMin, anchorMax, position, size;
        };
        // Each bar is anchored to one edge and follows the button's size. The top bar's centre
        // lies 10 + 6 = 16 above the edge, and it is 44 wider than the button, 22 on each side, to
        // cover the corners. The side bars are 20 taller than the button and just meet the inner
        // edges of the other two.
        const Edge edges[] = {{{0, 1}, {1, 1}, {0, kGap + kBar / 2}, {2 * (kGap + kBar), kBar}},
                              {{0, 0}, {1, 0}, {0, -kGap - kBar / 2}, {2 * (kGap + kBar), kBar}},
                              {{0, 0}, {0, 1}, {-kGap - kBar / 2, 0}, {kBar, 2 * kGap}},
                              {{1, 0}, {1, 1}, {kGap + kBar / 2, 0}, {kBar, 2 * kGap}}};
        for (const Edge& edge : edges) {
            GameObject* bar = GameObject::Create("Edge", &ring->transform());
            auto* rect = bar->AddComponent<RectTransform>();
            rect->anchorMin = edge.anchorMin;
            rect->anchorMax = edge.anchorMax;
            rect->anchoredPosition = edge.position;
            rect->sizeDelta = edge.size;
            auto* image = bar->AddComponent<Image>();
            image->color = gold;
            image->raycastTarget = false;
        }
    }
    if (ring) ring->SetActive(shown);
}

void KeyboardMenu::Focus(int index) {
    int count = int(buttons.size());
    // With four buttons an index of 9 becomes 3; with none, 0 becomes -1, which means no focus.
    if (index >= count) index = count - 1;
    if (index < -1) index = -1;
    for (int i = 0; i < count; ++i) ShowRing(buttons[size_t(i)].get(), i == index);
    focused_ = index;
}

void KeyboardMenu::Update() {
    if (Top() != this || buttons.empty()) return;
    const bool back = Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow);
    const bool forward = Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow);
    if (back || forward) {
        // The first key only shows where the focus is; after that it moves.
        int target = focused_ < 0 || !Usable(buttons[size_t(focused_)].get()) ? Next(-1, 1)
                                                                              : Next(focused_, back ? -1 : 1);
        // With no focus yet, a back key starts from the other end: stepping back from 0 wraps to
        // the last usable button.
        if (focused_ < 0 && back) target = Next(0, -1);
        if (target >= 0) Focus(target);
    }
    const bool space = spacePresses && Input::GetKeyDown(KeyCode::Space);
    if (Input::GetKeyDown(KeyCode::Return) || space) {
        // A focused button may have been hidden or disabled since, so it is tested again before
        // the press.
        const bool none = focused_ < 0 || !Usable(buttons[size_t(focused_)].get());
        if (none && onReturn && !space) {
            onReturn();
        } else {
            // If no button is usable, Next gives -1, the focus is cleared and the line below
            // presses nothing.
            if (none) Focus(Next(-1, 1));
            if (focused_ >= 0) buttons[size_t(focused_)]->Click();
        }
    }
    if (onBack && Input::GetKeyDown(KeyCode::Escape)) onBack();
}
