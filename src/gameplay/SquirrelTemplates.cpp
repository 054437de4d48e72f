/*
 * Builds the rescued squirrels' objects and the keyed clips that move them. Figure and Face return
 * prefabs whose lambdas assemble a new object on each call, while BuildCounter makes its objects
 * at once. The clip functions are private here, and code elsewhere reaches the clips by the names
 * they are registered under, so those strings must stay in step. BuildCounter ties the parts
 * together: its icon becomes the target of the face prefab that it hands to the counter.
 */
#include "gameplay/SquirrelTemplates.h"

#include <string>

#include "gameplay/LittleSquirrelController.h"
#include "gameplay/SquirrelCounterController.h"
#include "gameplay/SquirrelFaceController.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"

namespace SquirrelTemplates {
namespace {

AnimationClip::Key3 S(float t, float x, float y) { return {t, {x, y, 1}}; }

// Swaps the picture but passes on the renderer's current size, so the object keeps its dimensions.
// Without a renderer nothing happens.
void SetSprite(GameObject& root, const std::string& sprite) {
    if (auto* renderer = root.GetComponent<SpriteRenderer>())
        renderer->sprite = Sprite::Named(sprite, renderer->sprite.size);
}

// The last rotation and scale keys repeat the first ones (-10 and 1, 1), so the loop restarts
// without a jump.
AnimationClip Dropping() {
    AnimationClip clip;
    clip.Event(0, [](GameObject& root) { SetSprite(root, "squirrel_glide"); });
    clip.Rotation("", {{0, -10}, {0.5f, 10}, {1.0f, -10}});
    clip.Scale("",
               {S(0, 1, 1), S(0.25f, 1.04f, 0.96f), S(0.5f, 1, 1), S(0.75f, 1.04f, 0.96f), S(1.0f, 1, 1)});
    clip.Looping();
    return clip;
}

AnimationClip Landing() {
    AnimationClip clip;
    clip.Event(0, [](GameObject& root) { SetSprite(root, "squirrel_sit"); });
    // Holds the rotation at 0, clearing whatever tilt, up to 10 either way, the sway had reached.
    clip.Rotation("", {{0, 0}, {0.4f, 0}});
    clip.Scale("", {S(0, 1.2f, 0.8f), S(0.12f, 0.9f, 1.12f), S(0.26f, 1.05f, 0.96f), S(0.4f, 1, 1)});
    return clip;
}

AnimationClip FadeoutAndDie() {
    constexpr float kSeconds = 0.6f;
    AnimationClip clip;
    clip.Alpha("", {{0, 1}, {kSeconds, 0}});
    clip.Scale("", {S(0, 1, 1), S(kSeconds, 0.7f, 0.7f)});
    // Fires at the time of the last fade key, 0.6, so the figure is removed only once its alpha
    // reaches 0.
    clip.Event(kSeconds, [](GameObject& root) {
        root.SetActive(false);
        Destroy(&root);
    });
    return clip;
}

// Pops to 1.35, rests at full size until 0.8, then shrinks and fades by 1.2. It has no event, so
// removing the face is left to its controller.
AnimationClip End() {
    AnimationClip clip;
    clip.Scale("", {S(0, 1, 1), S(0.15f, 1.35f, 1.35f), S(0.35f, 1, 1), S(0.8f, 1, 1), S(1.2f, 0.2f, 0.2f)});
    clip.Alpha("", {{0, 1}, {0.8f, 1}, {1.2f, 0}});
    return clip;
}

}  // namespace

Prefab Figure() {
    return {"LittleSquirrel", [] {
                GameObject* object = GameObject::Create("LittleSquirrel");
                auto* renderer = object->AddComponent<SpriteRenderer>();
                renderer->sprite = Sprite::Named("squirrel_glide", kFigureSize);
                renderer->sortingOrder = kFigureOrder;
                auto* animation = object->AddComponent<Animation>();
                animation->AddClip("Dropping", Dropping());
                animation->AddClip("Landing", Landing());
                animation->AddClip("FadeoutAndDie", FadeoutAndDie());
                object->AddComponent<LittleSquirrelController>();
                return object;
            }};
}

Prefab Face(Ref<GameObject> target) {
    return {"SquirrelFace", [target] {
                GameObject* object = GameObject::Create("SquirrelFace");
                // Set before the controller is added, so that its OnEnable cannot start the glide
                // while targetPosition is unset.
                object->SetActive(false);
                auto* renderer = object->AddComponent<SpriteRenderer>();
                renderer->sprite = Sprite::Named("squirrel_face", kFaceSize);
                renderer->sortingOrder = kFaceOrder;
                object->AddComponent<Animator>()->AddState("End", End());
                object->AddComponent<SquirrelFaceController>()->targetPosition = target;
                return object;
            }};
}

GameObject* BuildCounter(Transform* parent, Vector3 iconAt) {
    // Placed in its parent's frame: the HUD moves with the camera, which may not be at rest yet.
    GameObject* object = GameObject::Create("SquirrelCounter", parent);
    // Faces take the icon's world position as a local destination under the counter, so an offset
    // here would shift where they land.
    object->transform().setLocalPosition({0, 0, 0});
    GameObject* icon = GameObject::Create("Icon", &object->transform());
    icon->transform().setLocalPosition(iconAt);
    auto* renderer = icon->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Named("squirrel_face", kFaceSize);
    renderer->sortingOrder = kFaceOrder - 1;
    GameObject* label = GameObject::Create("Count", &object->transform());
    // The icon is 0.4 wide, so 0.3 from its centre leaves a gap of 0.1; the left anchor lets
    // longer numbers grow away from it.
    label->transform().setLocalPosition({iconAt.x + 0.3f, iconAt.y, iconAt.z});
    auto* text = label->AddComponent<TextMesh>();
    text->fontSize = 0.3f;
    text->bold = true;
    text->anchor = TextAnchor::MiddleLeft;
    text->color = Color::FromRGB(0xfff4d6);
    text->sortingOrder = kFaceOrder - 1;
    auto* counter = object->AddComponent<SquirrelCounterController>();
    counter->facePrefab = Face(icon);
    counter->countText = text;
    return object;
}

}  // namespace SquirrelTemplates
