#include "platform/EventSystem.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/PressTaker.h"
#include "platform/RenderList.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace {

struct Pointer {
    bool down = false, held = false, up = false;
    Vector2 position;
};

// Lives across steps: pressing gates everything after the down, dragging means the scroll view
// owns the gesture, and clickEligible holds until a drag or a lost release rules the click out.
struct State {
    bool pressing = false;
    bool dragging = false;
    bool clickEligible = false;
    Vector2 pressPosition;
    Ref<Button> button;
    Ref<Slider> slider;
    Ref<ScrollRect> scroll;
};

// The gesture in progress belongs to the UI (see OfferPress). Kept apart from the state above,
// which a release clears in the late step, after game code has read that frame's release.
bool pointerTaken = false;

State& S() {
    static State state;
    return state;
}

// The mouse speaks first; a touch drives the UI only when the mouse is idle.
Pointer ReadPointer() {
    Pointer p;
    p.position = Input::mousePosition().xy();
    p.down = Input::GetMouseButtonDown(0);
    p.held = Input::GetMouseButton(0);
    p.up = Input::GetMouseButtonUp(0);
    if (p.down || p.held || p.up || Input::touchCount() == 0) return p;
    Touch t = Input::GetTouch(0);
    p.position = t.position;
    p.down = t.phase == TouchPhase::Began;
    p.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    // A touch that began this frame is down and held at once; an ended one is only up.
    p.held = !p.up;
    return p;
}

template <class T>
T* InParents(GameObject* object) {
    // The search starts at the object itself and skips disabled components, so an enabled one
    // further up can still be found. A null object gives null.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

bool IsRaycastTarget(const GameObject* o) {
    if (const Image* image = o->GetComponent<Image>(); image && image->enabled() && image->raycastTarget)
        return true;
    const Text* text = o->GetComponent<Text>();
    return text && text->enabled() && text->raycastTarget;
}

Button* ButtonUnder(Vector2 screen) { return InParents<Button>(EventSystem::RaycastTop(screen)); }

// Ends the gesture: the scroll view hears of it first, then the button is unpressed before its
// click runs. The state is wiped last because s refers to that same state and the steps before
// still read it.
void Release(State& s, const Pointer& p) {
    if (s.dragging) {
        if (ScrollRect* scroll = s.scroll.get()) scroll->OnEndDrag(p.position);
    }
    if (Button* button = s.button.get()) {
        button->SetPressed(false);
        // Click only when released over the very button that was pressed.
        if (s.clickEligible && ButtonUnder(p.position) == button) button->Click();
    }
    S() = State{};
}

}  // namespace

// Offered each press as it begins, before any update reads it; a gesture stays taken through
// the frame of its release.
static void OfferPress() {
    Pointer p = ReadPointer();
    if (p.down) {
        pointerTaken = PressTaker::AnyModalActive() || EventSystem::TakesPressAt(p.position);
    } else if (!p.held && !p.up) {
        pointerTaken = false;
    }
}

void EventSystem::EnsureInstalled() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    World::Get().AddEarlyUpdateSystem("EventSystem", [](float) { OfferPress(); });
    World::Get().AddLateUpdateSystem("EventSystem", [](float) { Process(); });
    World::Get().AddSceneUnloadListener("EventSystem", [] { Clear(); });
}

void EventSystem::Clear() {
    S() = State{};
    pointerTaken = false;
}

bool EventSystem::PointerTaken() { return pointerTaken; }

bool EventSystem::TakesPressAt(Vector2 screen) {
    GameObject* hit = RaycastTop(screen);
    return hit && InParents<PressTaker>(hit);
}

GameObject* EventSystem::RaycastTop(Vector2 screen) {
    GameObject* top = nullptr;
    // The walk goes bottom to top, so the last hit is the one drawn over the others.
    ForEachUiElement([&](GameObject* o, const UiSpace& space, const Rect* clip) {
        // An element cut away by its clip cannot be hit, even where its own rectangle reaches.
        if (clip && !clip->Contains(screen)) return;
        if (IsRaycastTarget(o) && space.ContainsScreenPoint(screen)) top = o;
    });
    return top;
}

bool EventSystem::IsPointerOverUI() {
    Pointer p = ReadPointer();
    return RaycastTop(p.position) != nullptr;
}

void EventSystem::Process() {
    State& s = S();
    Pointer p = ReadPointer();
    if (p.down) {
        if (s.pressing) {  // the last release was lost (e.g. the window lost focus): no click
            s.clickEligible = false;
            Release(s, p);
        }
        GameObject* hit = RaycastTop(p.position);
        // A press on empty space leaves pressing false, so the rest of that gesture is ignored
        // even if it moves over a control.
        if (!hit) return;
        s.pressing = true;
        s.pressPosition = p.position;
        s.button = InParents<Button>(hit);
        s.slider = InParents<Slider>(hit);
        s.scroll = InParents<ScrollRect>(hit);
        if (Button* button = s.button.get(); button && button->interactable) {
            button->SetPressed(true);
            s.clickEligible = true;
        }
        if (Slider* slider = s.slider.get(); slider && slider->interactable)
            slider->OnPointerDown(p.position);
    }
    if (!s.pressing) return;
    // With the default threshold of 10, moving from (100, 100) to (106, 108) is a distance of
    // exactly 10 and starts the drag. The scroll view begins at the press position, so the
    // distance already covered is not lost.
    if (!s.dragging && Vector2::Distance(p.position, s.pressPosition) >= dragThresholdPixels) {
        // The slider under the press takes the drag; otherwise the scroll view does, and then the
        // press was a swipe rather than a tap on a button inside it.
        if (!s.slider && s.scroll) {
            if (ScrollRect* scroll = s.scroll.get()) {
                scroll->OnBeginDrag(s.pressPosition);
                s.dragging = true;
                s.clickEligible = false;
                if (Button* button = s.button.get()) button->SetPressed(false);
            }
        }
    }
    if (s.dragging) {
        if (ScrollRect* scroll = s.scroll.get()) scroll->OnDrag(p.position);
    } else if (Slider* slider = s.slider.get(); slider && slider->interactable && (p.held || p.up)) {
        // A slider needs no threshold: it follows from the press frame on, right after
        // OnPointerDown.
        slider->OnDrag(p.position);
    }
    // Sliding off the button shows it unpressed and sliding back presses it again, since
    // clickEligible is unchanged.
    if (Button* button = s.button.get(); button && s.clickEligible)
        button->SetPressed(!p.up && ButtonUnder(p.position) == button);
    // A missing hold also ends the gesture, in case the up edge was never seen. Down and up in one
    // frame press and release within this single step, so a quick click still counts.
    if (p.up || !p.held) Release(s, p);
}
