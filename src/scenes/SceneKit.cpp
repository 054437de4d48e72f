/*
 * Building blocks for scenes made in code: camera, canvas, images, outlined labels, buttons, star
 * rows and modal panels. Most makers create a child under the given parent, place it by anchor,
 * position and size, and return the component the caller will want to change. Lookups such as
 * ButtonLabel, PanelTitle and SetStars find parts again by child name or order, so the names and
 * the order used by the makers are part of the contract. Panels and dimmers start hidden; Grow and
 * Shrink animate a panel in and out, and CloseModal closes it together with its dimmer.
 */
#include "scenes/SceneKit.h"

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Easing.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scenes/TextOutline.h"
#include "scenes/UiAnimations.h"

namespace SceneKit {

// Both anchors are set to the same point, so the object keeps the given size whatever the size of
// its parent, and `position` is its offset from that point.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

namespace {

Text* AddText(GameObject* object, const std::string& text, float fontSize, Color color,
              TextAnchor alignment) {
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->bold = true;
    return label;
}
// The face Text of a label made by MakeLabel under the given name.
Text* FaceOfChild(const GameObject* parent, const std::string& labelName) {
    // Searches two levels, the label's holder and then its parts, because the outline copies carry
    // a Text too and only the part named "Face" is the label proper. Returns null when there is no
    // such label.
    if (!parent) return nullptr;
    for (Transform* child : parent->transform().children())
        if (child->gameObject()->name == labelName)
            for (Transform* part : child->children())
                if (part->gameObject()->name == "Face") return part->gameObject()->GetComponent<Text>();
    return nullptr;
}
}  // namespace

GameObject* MakeCamera(Color background) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().setPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    // Half the height of the view, so the camera shows 8 world units from bottom to top.
    camera->orthographicSize = 4;
    camera->backgroundColor = background;
    return cameraObject;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    auto* canvas = object->AddComponent<Canvas>();
    canvas->referenceResolution = kReferenceScreen;
    canvas->sortingOrder = sortingOrder;
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

GameObject* MakeNode(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    // Without a parent the object is created at the top level.
    GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    Place(object, anchor, position, size);
    return object;
}

// Fills its parent and follows the parent's size, where MakeNode gives a fixed one.
GameObject* MakeStretched(GameObject* parent, const std::string& name) {
    GameObject* object = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

Image* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                 Vector2 position, Vector2 size, Color color) {
    GameObject* object = MakeNode(parent, name, anchor, position, size);
    auto* image = object->AddComponent<Image>();
    // With no sprite name the image is left without a sprite, for plain coloured areas such as the
    // rows of a list.
    if (!sprite.empty()) image->sprite = Sprite::Named(sprite);
    image->color = color;
    return image;
}

// Builds a holder with five copies of the text behind a face. The face is returned, not the
// holder, so callers change text and size through it; the TextOutline on the holder is given the
// face and the copies.
Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
                Vector2 position, Vector2 size, float fontSize, Color color, TextAnchor alignment) {
    GameObject* holder = MakeNode(parent, name, anchor, position, size);
    // The copies come first so that they draw under the face: four for the outline, one lower
    // and darker for the shadow.
    const float w = std::max(2.f, fontSize * 0.06f);
    // The last offset is the shadow. At font size 100 the outline is 6 wide and the shadow lies
    // 4.2 to the right and 13.2 down. At size 30 the factor would give 1.8, so the minimum of 2
    // applies.
    const Vector2 offsets[] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {w * 0.7f, -w * 2.2f}};
    auto* outline = holder->AddComponent<TextOutline>();
    for (Vector2 offset : offsets) {
        GameObject* copy = MakeStretched(holder, "Outline");
        copy->GetComponent<RectTransform>()->anchoredPosition = offset;
        outline->copies.emplace_back(AddText(copy, text, fontSize, kOutlineColor, alignment));
    }
    GameObject* faceObject = MakeStretched(holder, "Face");
    Text* face = AddText(faceObject, text, fontSize, color, alignment);
    outline->face = face;
    return face;
}

// Gives a button that is small in either direction a larger invisible child to catch touches. Each
// side is raised to the minimum separately, so a wide but low button grows only in height. The
// button's picture keeps its size.
void EnsureTouchSize(GameObject* button, Vector2 size) {
    if (size.x >= kMinTouchSize && size.y >= kMinTouchSize) return;
    GameObject* area = MakeNode(button, kTouchAreaName, {0.5f, 0.5f}, {0, 0},
                                {std::max(size.x, kMinTouchSize), std::max(size.y, kMinTouchSize)});
    // Never drawn, only touched; made before the label and icon, so under them.
    area->AddComponent<Image>()->color = Color{1, 1, 1, 0};
}

// Makes the picture, then the button on the same object, its press effect, the touch area and last
// the label, which has to come after the touch area to lie over it. An empty label makes no text,
// and an empty onClick adds no listener.
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 position, Vector2 size, Color color, std::function<void()> onClick,
                   const std::string& sprite) {
    Image* image = MakeImage(parent, name, sprite, anchor, position, size, color);
    GameObject* object = image->gameObject();
    auto* button = object->AddComponent<Button>();
    UiAnimations::AddButtonEffect(object);
    EnsureTouchSize(object, size);
    if (!label.empty())
        MakeLabel(object, "Label", label, {0.5f, 0.5f}, {0, 4}, size, size.y * 0.4f, kTitleColor);
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

Button* MakeIconButton(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
                       Vector2 position, float diameter, std::function<void()> onClick, Color color) {
    // Passes an empty label, so ButtonLabel gives null for a button made here.
    Button* button = MakeButton(parent, name, "", anchor, position, {diameter, diameter}, color,
                                std::move(onClick), "button_round_plain");
    Image* picture = MakeImage(button->gameObject(), "Icon", icon, {0.5f, 0.5f}, {0, 0},
                               {diameter * 0.62f, diameter * 0.62f});
    // The icon takes no presses itself and leaves them to the button under it.
    picture->raycastTarget = false;
    return button;
}

Button* MakeIconLabelButton(GameObject* parent, const std::string& name, const std::string& icon,
                            const std::string& label, Vector2 anchor, Vector2 position, Vector2 size,
                            Color color, std::function<void()> onClick) {
    Button* button = MakeButton(parent, name, "", anchor, position, size, color, std::move(onClick));
    // Sizes follow the height. For a 400 by 100 button the icon is 56 wide and centred at 12 + 28
    // + 10 = 50, so it ends at 78. The label starts there, is 400 - 78 - 12 = 310 wide and is
    // centred at 233.
    const float iconSize = size.y * 0.56f;
    const float gap = size.y * 0.12f;
    Image* picture = MakeImage(button->gameObject(), "Icon", icon, {0, 0.5f},
                               {gap + iconSize / 2 + size.y * 0.1f, 0}, {iconSize, iconSize});
    picture->raycastTarget = false;
    // The label takes the room right of the icon.
    const float left = gap + iconSize + size.y * 0.1f;
    MakeLabel(button->gameObject(), "Label", label, {0, 0.5f}, {left + (size.x - left - gap) / 2, 4},
              {size.x - left - gap, size.y}, size.y * 0.4f, kTitleColor);
    return button;
}

// Null for a null button and for one without a label, so callers have to check the result.
Text* ButtonLabel(const Button* button) {
    return button ? FaceOfChild(button->gameObject(), "Label") : nullptr;
}

void PlayButtonEffect(Button* button) {
    if (!button) return;
    // A button without the animation or without this clip is left as it is.
    if (auto* animation = button->GetComponent<Animation>(); animation && animation->HasClip("ButtonEffect"))
        animation->Play("ButtonEffect");
}

GameObject* MakeStarRow(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                        float starSize, int count) {
    // Stars stand 1.15 of their size apart. Three stars of size 60 give a step of 69, x positions
    // -69, 0 and 69, and a middle star raised by 9.
    const float step = starSize * 1.15f;
    GameObject* row = MakeNode(parent, name, anchor, position, {step * float(count), starSize});
    for (int i = 0; i < count; ++i) {
        float x = (float(i) - float(count - 1) / 2) * step;
        // The middle star of three sits a little higher, as a win's stars usually do.
        float y = count == 3 && i == 1 ? starSize * 0.15f : 0;
        Image* empty = MakeImage(row, "Star" + std::to_string(i + 1), "star_empty", {0.5f, 0.5f}, {x, y},
                                 {starSize, starSize});
        empty->raycastTarget = false;
        // The lit star is a child that covers the empty one, so lighting a star only means
        // switching this child on. All stars start unlit.
        GameObject* full = MakeStretched(empty->gameObject(), "Full");
        auto* fullImage = full->AddComponent<Image>();
        fullImage->sprite = Sprite::Named("star_full");
        fullImage->raycastTarget = false;
        full->SetActive(false);
    }
    return row;
}

namespace {
GameObject* FullStar(const GameObject* row, int index) {
    // The row's children are taken to be the stars from left to right, so nothing else may be
    // added directly to the row.
    const auto& stars = row->transform().children();
    if (index < 0 || size_t(index) >= stars.size()) return nullptr;
    for (Transform* child : stars[size_t(index)]->children())
        if (child->gameObject()->name == "Full") return child->gameObject();
    return nullptr;
}
}  // namespace

// Lights the first `lit` stars and puts out the rest, so it can also lower the count. Zero or less
// lights none, and a number above the row's length lights them all.
void SetStars(GameObject* row, int lit) {
    if (!row) return;
    int count = int(row->transform().children().size());
    for (int i = 0; i < count; ++i)
        if (GameObject* full = FullStar(row, i)) full->SetActive(i < lit);
}

// Counts what is switched on in the row itself; no separate number is kept that could differ from
// the picture.
int LitStars(const GameObject* row) {
    if (!row) return 0;
    int lit = 0, count = int(row->transform().children().size());
    for (int i = 0; i < count; ++i)
        if (GameObject* full = FullStar(row, i); full && full->activeSelf()) ++lit;
    return lit;
}

// Hidden until its panel opens. It has to be created before that panel, or it would cover the
// panel as well.
GameObject* MakeDimmer(GameObject* canvas, const std::string& name) {
    GameObject* object = MakeStretched(canvas, name);
    auto* image = object->AddComponent<Image>();
    image->color = Color::FromRGB(0x140a26, 0.6f);
    image->raycastTarget = true;  // a press on the dimmed screen goes nowhere
    object->SetActive(false);
    return object;
}

GameObject* MakePanel(GameObject* parent, const std::string& name, Vector2 size, const std::string& title) {
    Image* frame = MakeImage(parent, name, "panel", {0.5f, 0.5f}, {0, 0}, size);
    GameObject* panel = frame->gameObject();
    // Anchored to the top edge, so the title stays 130 below it for any panel height. With an
    // empty title the caller can add a label named "Title" itself, and PanelTitle will find that
    // one.
    if (!title.empty())
        MakeLabel(panel, "Title", title, {0.5f, 1}, {0, -130}, {size.x - 80, 140}, 96, kTitleColor);
    panel->SetActive(false);
    return panel;
}

Text* PanelTitle(const GameObject* panel) { return FaceOfChild(panel, "Title"); }

void Grow(GameObject* panel, std::function<void()> onDone, float seconds) {
    if (!panel) return;
    // A Shrink still under way would go on pulling the scale to zero and then hide the panel, so
    // it is stopped first.
    Tween::Kill(panel);
    // Set before the panel is switched on, so it does not flash up at its old size. The easing
    // carries it slightly past full size before it settles.
    panel->transform().setLocalScale({0, 0, 0});
    panel->SetActive(true);
    auto tween = Tween::Scale(panel, {1, 1, 1}, seconds).SetEase(Ease::OutBack);
    if (onDone) tween.OnComplete(std::move(onDone));
}

void Shrink(GameObject* panel, std::function<void()> onDone, float seconds) {
    if (!panel) return;
    Tween::Kill(panel);
    // The panel may be destroyed before the animation ends, for example by a scene change. The Ref
    // then gives null, where a plain pointer would dangle; onDone is still called.
    Ref<GameObject> target = panel;
    Tween::Scale(panel, {0, 0, 0}, seconds).SetEase(Ease::InBack).OnComplete([target, onDone] {
        if (GameObject* object = target.get()) object->SetActive(false);
        if (onDone) onDone();
    });
}

// Returns true when there was an active panel to close, and the shrinking has then only begun. The
// panel stays active and the dimmer stays up until the animation ends, so presses do not reach the
// screen behind in the meantime. A null dimmer is allowed.
bool CloseModal(GameObject* panel, GameObject* dim) {
    if (!panel || !panel->activeSelf()) return false;
    Ref<GameObject> held = dim;
    Shrink(panel, [held] {
        if (GameObject* d = held.get()) d->SetActive(false);
    });
    return true;
}

}  // namespace SceneKit
