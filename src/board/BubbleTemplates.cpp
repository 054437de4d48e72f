/*
 * Turns kind numbers into templates: a name paired with a function that builds the object when it
 * is needed. Display and Overlay pick the template for a number, and the Fill functions call them
 * with fixed numbers and put the results into catalog slots, so numbers and slot order have to
 * change together. Child names and the order of children are part of what is built, because
 * animation clips find their targets by name.
 */
#include "board/BubbleTemplates.h"

#include <string>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleBoardEndless.h"
#include "board/BubbleEffects.h"
#include "board/BubblePrefabManager.h"
#include "board/DisplayAnimations.h"
#include "board/EffectPrefabs.h"
#include "board/SpriteManager.h"
#include "core/MovingQueue.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"

namespace BubbleTemplates {
namespace {

constexpr Vector2 kBubbleSize{0.7f, 0.7f};
constexpr int kDisplayOrder = 10;
constexpr int kOverlayOrder = 11;

// The size belongs to the sprite, not to the renderer, so code that swaps the sprite later has to
// carry the size over, as SetSprite in DisplayAnimations does.
SpriteRenderer* AddSprite(GameObject* object, const std::string& sprite, Vector2 size, int order) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Named(sprite, size);
    renderer->sortingOrder = order;
    return renderer;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition = {}) {
    GameObject* child = GameObject::Create(name, &parent->transform());
    child->transform().setLocalPosition(localPosition);
    return child;
}

// A display object answers the "Touched" state with a short squash; the controller waits
// disabled until a touch enables it.
void AddTouchedAnimation(GameObject* object) { DisplayAnimations::AddTouched(object); }

// The monster's figure: mouth shut ("state1", breathing) or wide open ("state2").
void AddMonsterFigure(GameObject* skeleton, const std::string& kind) {
    // The kind comes in as text because Display has already made it for the names. std::stoi
    // throws on text that is no number, so pass only the result of std::to_string.
    DisplayAnimations::AddMonsterFigure(skeleton, std::stoi(kind), kBubbleSize, kDisplayOrder);
}

Prefab SpriteTemplate(const std::string& name, const std::string& sprite, Vector2 size, int order) {
    // Captures by copy: the parameters are references, often to temporaries, and the build
    // function runs long after they are gone.
    return {name, [=] {
                GameObject* object = GameObject::Create(name);
                AddSprite(object, sprite, size, order);
                return object;
            }};
}

// Sprite and touch animation sit on the same object here, so the squash scales the picture
// directly.
Prefab DisplayTemplate(const std::string& name, const std::string& sprite) {
    return {name, [=] {
                GameObject* object = GameObject::Create(name);
                AddSprite(object, sprite, kBubbleSize, kDisplayOrder);
                AddTouchedAnimation(object);
                return object;
            }};
}

// A special look that keeps moving a little while it waits on the board or in the launcher.
Prefab WithIdle(Prefab look, const std::string& clipName, AnimationClip clip) {
    // The old build function is taken out first, so that the new one wraps it instead of calling
    // itself.
    auto build = look.build;
    look.build = [build, clipName, clip] {
        GameObject* object = build();
        // AddIdle takes the clip by value, so each built object gets a copy and the captured clip
        // stays whole for the next one.
        DisplayAnimations::AddIdle(object, clipName, clip);
        return object;
    };
    return look;
}

}  // namespace

Prefab BubbleObject() {
    return {"Bubble", [] {
                GameObject* object = GameObject::Create("Bubble");
                object->AddComponent<Bubble>();
                object->AddComponent<MovingQueue>();
                auto* body = object->AddComponent<Rigidbody2D>();
                // A kinematic body ignores gravity and forces, which leaves the bubble's movement
                // to code.
                body->SetBodyType(RigidbodyType2D::Kinematic);
                auto* collider = object->AddComponent<CircleCollider2D>();
                // A little under half the sprite's width of 0.7, so two bubbles whose pictures
                // just touch still have 0.04 between their colliders.
                collider->radius = 0.33f;
                return object;
            }};
}

Prefab Display(int kind) {
    const std::string k = std::to_string(kind);
    // EffectPrefabs::TintLike reads the colour back from the last digit of the "bubble_" and
    // "spread_" sprite names, so a renamed sprite would lose its tint.
    if (BubbleKinds::IsColour(kind)) return DisplayTemplate("ColourBubble" + k, "bubble_" + k);
    // Spreading sprites count from 1 again: kind 9 is named "SpreadingBubble9" but draws
    // "spread_3".
    if (BubbleKinds::IsSpreading(kind))
        return DisplayTemplate("SpreadingBubble" + k, "spread_" + std::to_string(kind - 6));
    if (BubbleKinds::IsLocker(kind)) return DisplayTemplate("Locker" + k, "locker_" + k);
    if (BubbleKinds::IsMonster(kind)) {
        // The monster's animation lives on the display object's first child.
        std::string name = "Monster" + k;
        return {name, [=] {
                    GameObject* object = GameObject::Create(name);
                    AddTouchedAnimation(object);
                    // The touch squash scales the root while the figure's clips scale "Face" below
                    // the skeleton, so both can run at once without overwriting each other.
                    AddMonsterFigure(Child(object, "Skeleton"), k);
                    return object;
                }};
    }
    if (kind == BubbleKinds::COIN_BUBBLE) {
        // The coin is a child so that a popped or dropped coin bubble can lose it.
        return {"CoinBubble", [] {
                    GameObject* object = GameObject::Create("CoinBubble");
                    AddSprite(object, "transparent", kBubbleSize, kDisplayOrder);
                    AddTouchedAnimation(object);
                    // Root and coin share one sorting order, so the small z offset is what sets
                    // them apart in depth.
                    AddSprite(Child(object, "Coin", {0, 0, -0.01f}), "coin", {0.4f, 0.4f}, kDisplayOrder);
                    // The Animation sits on the root and finds the coin by path, so "Coin" must
                    // match the child's name above.
                    DisplayAnimations::AddIdle(object, "Wobble", DisplayAnimations::Wobble("Coin"));
                    return object;
                }};
    }
    if (BubbleKinds::IsDragon(kind)) {
        // The bird must be the second child: it is set free when the bubble pops.
        std::string name = "DragonBubble" + k;
        return {name, [=] {
                    GameObject* object = GameObject::Create(name);
                    AddTouchedAnimation(object);
                    AddSprite(Child(object, "Cage"), "dragon_" + k, kBubbleSize, kDisplayOrder);
                    // Creating the cage first is what puts the bird second. Both have the same
                    // sorting order and differ in z only.
                    GameObject* bird = Child(object, "Bird", {0, 0.02f, -0.01f});
                    AddSprite(bird, "bird_" + k, {0.45f, 0.45f}, kDisplayOrder);
                    // The flap plays on the bird itself, not on the root, so it does not depend on
                    // the bubble around it.
                    DisplayAnimations::AddBirdFlap(bird, kind);
                    return object;
                }};
    }
    switch (kind) {
        case 18:
            return WithIdle(DisplayTemplate("BlackHole", "black_hole"), "Spin",
                            DisplayAnimations::Spin(-4.0f));
        case 19:
            return DisplayTemplate("TransparentBubble", "transparent");
        case 26:
            return WithIdle(DisplayTemplate("BombBubble", "bomb"), "Tick", DisplayAnimations::Tick());
        case 27:
            return WithIdle(DisplayTemplate("WildBubble", "wild"), "Spin", DisplayAnimations::Spin(6.0f));
        default:
            // Kind 17, for example, ends here, so callers must be ready for an empty template.
            return {};
    }
}

// Ids carry on where the display kinds stop. Overlays draw at order 11, one above the display's
// 10, and have no animation of their own.
Prefab Overlay(int id) {
    switch (id) {
        case 28:
            return SpriteTemplate("IceOneLayer", "ice_1", kBubbleSize, kOverlayOrder);
        case 29:
            return SpriteTemplate("IceTwoLayers", "ice_2", kBubbleSize, kOverlayOrder);
        case 30:
            return SpriteTemplate("ThunderMark", "thunder_mark", kBubbleSize, kOverlayOrder);
        default:
            return {};
    }
}

Prefab PuzzleBoard(const Prefab& bubble) {
    // The bubble template is copied into the build function, so it need not outlive this call.
    return {"PuzzleBoard", [bubble] {
                GameObject* object = GameObject::Create("PuzzleBoard");
                object->AddComponent<BubbleBoard>()->BubblePrefab = bubble;
                return object;
            }};
}

Prefab EndlessBoard(const Prefab& bubble) {
    return {"EndlessBoard", [bubble] {
                GameObject* object = GameObject::Create("EndlessBoard");
                object->AddComponent<BubbleBoardEndless>()->BubblePrefab = bubble;
                return object;
            }};
}

void FillCatalog(BubblePrefabManager& catalog) {
    for (int i = 0; i < 6; ++i) {
        // Slots count from 0 and kinds from 1 or 7: slot 2 gets kind 3 here and kind 9 in the
        // special list.
        catalog.NormalBubblePrefabs[size_t(i)] = Display(1 + i);
        catalog.SpecialBubblePrefabs[size_t(i)] = Display(7 + i);
    }
    catalog.LockersPrefabs = {Display(13), Display(14)};
    catalog.MonsterPrefabs = {Display(15), Display(16)};
    catalog.BlackHolePrefab = Display(18);
    catalog.TransarentPrefab = Display(19);
    catalog.CoinPrefab = Display(20);
    for (int i = 0; i < 5; ++i) {
        // Both arrays share the index: slot 4 holds the dragon of kind 25 and the leaves that go
        // with it.
        catalog.DragonBubblePrefabs[size_t(i)] = Display(21 + i);
        catalog.fallingLeaves[size_t(i)] = EffectPrefabs::FallingLeaves(21 + i);
    }
    // The slot is the overlay id minus 28.
    catalog.SpecialPrefabs = {Overlay(28), Overlay(29), Overlay(30)};
    catalog.BombPrefab = Display(26);
    catalog.RainbowPrefab = Display(27);
    catalog.starEffect = EffectPrefabs::StarEffect();
    catalog.cure = EffectPrefabs::Cure();
    catalog.ThunderEffectPrefab = EffectPrefabs::ThunderStrike();  // Animator state "Thunder"
    catalog.RocketFirePrefab = EffectPrefabs::ShotTrail();
}

// Up to index 13 the slot is the kind minus 1: spreading kind 9 is at 8, locker 13 at 12. From 14
// on that rule ends: transparent (kind 19), coin (20) and bomb (26) simply follow one another.
void FillSprites(SpriteManager& sprites) {
    for (int i = 0; i < 6; ++i) {
        sprites.BubbleSprites[size_t(i)] = Sprite::Named("bubble_" + std::to_string(1 + i), kBubbleSize);
        sprites.BubbleSprites[size_t(6 + i)] = Sprite::Named("spread_" + std::to_string(1 + i), kBubbleSize);
    }
    sprites.BubbleSprites[12] = Sprite::Named("locker_13", kBubbleSize);
    sprites.BubbleSprites[13] = Sprite::Named("locker_14", kBubbleSize);
    sprites.BubbleSprites[14] = Sprite::Named("transparent", kBubbleSize);
    // One flat picture of the whole coin bubble, whereas the display object puts it together from
    // a root and a "Coin" child.
    sprites.BubbleSprites[15] = Sprite::Named("coin_bubble", kBubbleSize);
    sprites.BubbleSprites[16] = Sprite::Named("bomb", kBubbleSize);
}

void FillBubbleEffects() {
    BubbleEffects::bubbleExplosion = EffectPrefabs::PopBurst();
    BubbleEffects::bubbleBoom = EffectPrefabs::BombBoom();
    BubbleEffects::iceBreak = EffectPrefabs::IceShards();
}

}  // namespace BubbleTemplates
