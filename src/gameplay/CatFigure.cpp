/*
 * Builds the cat as a tree of pivot nodes with sprites hung on them, and gives its root four keyed
 * clips that move the pivots and fade the face parts. The node names chosen while building form
 * the paths the clips key, so the two must change together. Placements, sprite sizes and position
 * keys are fractions of the body height, and the same height must scale both the tree and the
 * clips. Clips hold whole local positions rather than offsets, which is why the rest pivots are
 * used again when keys are made.
 */
#include "gameplay/CatFigure.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/KeyedAnimation.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"

namespace {

// Part placement in body heights, from the sprite catalogue: each pivot node sits where its part
// turns (feet, tail root, shoulders, neck), and its sprite is offset so the parts meet.
constexpr Vector2 kBodyPivot{0, -0.43f};
// Cancels the body pivot (-0.43 + 0.43 = 0), so the body image is centred on the root although it
// turns and scales about the feet.
constexpr Vector2 kBodySprite{0, 0.43f};
// From here down to the paw and head pivots, places are measured from the Body node at the feet,
// not from the root: the tail root is -0.43 + 0.0661 = -0.3639 body heights from the root.
constexpr Vector2 kTailPivot{0.2944f, 0.0661f};
constexpr Vector2 kTailSprite{0.2016f, 0.2949f};
constexpr Vector2 kPawLeftPivot{-0.267f, 0.7298f};
constexpr Vector2 kPawRightPivot{0.267f, 0.7298f};
constexpr Vector2 kPawSprite{0, -0.1878f};
constexpr Vector2 kHeadPivot{0, 0.7473f};
constexpr Vector2 kHeadSprite{0, 0.3767f};
constexpr Vector2 kEyes{0, 0.3337f};
constexpr Vector2 kMouth{0, 0.1607f};

// Paths run from the cat's root through the node names given in BuildCatFigure; renaming or
// reparenting a node there means changing its path here.
constexpr const char* kBody = "Body";
constexpr const char* kTail = "Body/Tail";
constexpr const char* kPawLeft = "Body/PawLeft";
constexpr const char* kPawRight = "Body/PawRight";
constexpr const char* kHead = "Body/Head";
constexpr const char* kEyesOpen = "Body/Head/EyesOpen";
constexpr const char* kEyesClosed = "Body/Head/EyesClosed";
constexpr const char* kMouthSmile = "Body/Head/MouthSmile";
constexpr const char* kMouthSad = "Body/Head/MouthSad";

// Takes the place as a fraction of the body height and scales it by h: with h = 0.9 the body
// pivot's -0.43 becomes -0.387.
GameObject* Node(const std::string& name, Transform* parent, Vector2 at, float h) {
    GameObject* node = GameObject::Create(name, parent);
    node->transform().setLocalPosition({at.x * h, at.y * h, 0});
    return node;
}

// Keeps the renderer's own colour and replaces only its alpha, so a part drawn with 0 is there but
// unseen until a clip raises it.
void Draw(GameObject* object, const std::string& sprite, Vector2 size, float h, int order, float alpha = 1) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Named(sprite, {size.x * h, size.y * h});
    renderer->sortingOrder = order;
    renderer->color = renderer->color.get().WithAlpha(alpha);
}

// Every state keys every moving part, so no state leaves a pose behind for the next one.
class Keys {
  public:
    // Must be the height the nodes were built with; otherwise the first position key would shift
    // the body and the head off their rest places.
    explicit Keys(float h) : h_(h) {}

    // Offsets (in body heights) from the rest position of the body / head.
    AnimationClip::Key3 Body(float t, float dx, float dy) const {
        // Adds the rest pivot because the key replaces the node's position: the top of the cheer's
        // hop, dy = 0.14 at h = 0.9, gives (-0.43 + 0.14) * 0.9 = -0.261.
        return {t, {(kBodyPivot.x + dx) * h_, (kBodyPivot.y + dy) * h_, 0}};
    }
    AnimationClip::Key3 Head(float t, float dx, float dy) const {
        return {t, {(kHeadPivot.x + dx) * h_, (kHeadPivot.y + dy) * h_, 0}};
    }
    static AnimationClip::Key3 Scale(float t, float x, float y) { return {t, {x, y, 1}}; }

    // Open eyes and smile by default; `closedFrom`..`closedTo` pairs close them (a blink or a mood).
    static void Face(AnimationClip& clip, float length, bool eyesClosed, bool sad) {
        // Each pair of sprites gets opposite alphas, so exactly one pair of eyes and one mouth
        // show. Equal keys at both ends hold them for the whole clip.
        float open = eyesClosed ? 0.0f : 1.0f, smile = sad ? 0.0f : 1.0f;
        clip.Alpha(kEyesOpen, {{0, open}, {length, open}});
        clip.Alpha(kEyesClosed, {{0, 1 - open}, {length, 1 - open}});
        clip.Alpha(kMouthSmile, {{0, smile}, {length, smile}});
        clip.Alpha(kMouthSad, {{0, 1 - smile}, {length, 1 - smile}});
    }

  private:
    float h_;
};

// First and last keys agree on every track, so the loop closes without a jump. Scaling the Body
// node carries the tail, paws and head along and leaves the feet in place.
AnimationClip Stand(const Keys& k) {
    constexpr float L = 3.0f;
    AnimationClip clip;
    clip.Position(kBody, {k.Body(0, 0, 0), k.Body(L, 0, 0)});
    clip.Rotation(kBody, {{0, 0}, {L, 0}});
    // Breathing: the chest rises and settles twice per cycle.
    clip.Scale(kBody, {Keys::Scale(0, 1, 1), Keys::Scale(0.75f, 1.015f, 1.025f), Keys::Scale(1.5f, 1, 1),
                       Keys::Scale(2.25f, 1.015f, 1.025f), Keys::Scale(L, 1, 1)});
    clip.Position(kHead, {k.Head(0, 0, 0), k.Head(L, 0, 0)});
    clip.Rotation(kHead, {{0, 0}, {1.0f, 2.5f}, {2.0f, -2}, {L, 0}});
    // Swings with a period of 1.5 s, the same as the breathing, so both come round together twice
    // in the 3 s cycle.
    clip.Rotation(kTail, {{0, -8}, {0.75f, 7}, {1.5f, -8}, {2.25f, 7}, {L, -8}});
    clip.Rotation(kPawLeft, {{0, 0}, {1.5f, -2}, {L, 0}});
    clip.Rotation(kPawRight, {{0, 0}, {1.5f, 2}, {L, 0}});
    // A blink late in the cycle: eyes shut for a moment.
    clip.Alpha(kEyesOpen, {{0, 1}, {2.3f, 1}, {2.31f, 0}, {2.44f, 0}, {2.45f, 1}, {L, 1}});
    // Mirrors the open eyes key for key; if one track's times change, the other's must too. Keys
    // 0.01 s apart make a switch rather than a fade, with the eyes fully shut for 0.13 s.
    clip.Alpha(kEyesClosed, {{0, 0}, {2.3f, 0}, {2.31f, 1}, {2.44f, 1}, {2.45f, 0}, {L, 0}});
    clip.Alpha(kMouthSmile, {{0, 1}, {L, 1}});
    clip.Alpha(kMouthSad, {{0, 0}, {L, 0}});
    clip.Looping();
    return clip;
}

// The one clip not marked as looping. It starts and ends on the values Stand has at time 0 (the
// tail at -8, the rest neutral), so standing can follow it without a jump.
AnimationClip Throw(const Keys& k) {
    constexpr float L = 0.4f;
    AnimationClip clip;
    clip.Position(kBody, {k.Body(0, 0, 0), k.Body(0.1f, 0, 0.02f), k.Body(L, 0, 0)});
    // The body winds back, then leans into the swipe.
    clip.Rotation(kBody, {{0, 0}, {0.07f, 4}, {0.16f, -7}, {L, 0}});
    clip.Scale(kBody, {Keys::Scale(0, 1, 1), Keys::Scale(0.07f, 1.03f, 0.97f),
                       Keys::Scale(0.16f, 0.98f, 1.04f), Keys::Scale(L, 1, 1)});
    clip.Position(kHead, {k.Head(0, 0, 0), k.Head(L, 0, 0)});
    // Adds to the body's turn, as the head is its child: at 0.16 s the head is tilted -7 - 5 = -12
    // degrees in all.
    clip.Rotation(kHead, {{0, 0}, {0.16f, -5}, {L, 0}});
    clip.Rotation(kTail, {{0, -8}, {0.16f, 14}, {L, -8}});
    clip.Rotation(kPawLeft, {{0, 0}, {0.16f, -12}, {L, 0}});
    // The right paw swipes up over the shoulder and comes back down.
    clip.Rotation(kPawRight, {{0, 0}, {0.07f, -15}, {0.15f, 120}, {0.24f, 105}, {L, 0}});
    Keys::Face(clip, L, false, false);
    return clip;
}

// Loops within its own pose: the paws begin and end at 125 degrees and the tail at -5, not at
// their standing values.
AnimationClip Cheer(const Keys& k) {
    constexpr float L = 0.8f;
    AnimationClip clip;
    // A hop: crouch, up, land with a squash.
    clip.Position(kBody, {k.Body(0, 0, 0), k.Body(0.1f, 0, -0.02f), k.Body(0.3f, 0, 0.14f),
                          k.Body(0.5f, 0, 0), k.Body(L, 0, 0)});
    clip.Rotation(kBody, {{0, 0}, {0.3f, 3}, {0.5f, 0}, {L, 0}});
    // Shares its times with the hop above: flattened in the crouch at 0.1 s, stretched at the top
    // at 0.3 s, flattened again on landing at 0.5 s.
    clip.Scale(kBody, {Keys::Scale(0, 1, 1), Keys::Scale(0.1f, 1.05f, 0.95f), Keys::Scale(0.3f, 0.97f, 1.04f),
                       Keys::Scale(0.5f, 1.06f, 0.94f), Keys::Scale(0.62f, 1, 1), Keys::Scale(L, 1, 1)});
    clip.Position(kHead, {k.Head(0, 0, 0), k.Head(L, 0, 0)});
    clip.Rotation(kHead, {{0, 0}, {0.2f, 6}, {0.45f, -6}, {0.65f, 3}, {L, 0}});
    clip.Rotation(kTail, {{0, -5}, {0.4f, -18}, {L, -5}});
    // Both paws up, waving.
    clip.Rotation(kPawLeft, {{0, -125}, {0.2f, -140}, {0.4f, -115}, {0.6f, -140}, {L, -125}});
    // Opposite in sign but not in timing: at 0.2 s the left paw is at its widest (140) while the
    // right is at its narrowest (115), so the paws wave in turn.
    clip.Rotation(kPawRight, {{0, 125}, {0.2f, 115}, {0.4f, 140}, {0.6f, 115}, {L, 125}});
    Keys::Face(clip, L, true, false);  // the closed eyes are happy arcs
    clip.Looping();
    return clip;
}

// Unlike Stand and Cheer, the last keys differ from the first, so each repeat would start upright
// again; the slump is held only when the clip is played once.
AnimationClip Sad(const Keys& k) {
    constexpr float L = 2.0f;
    AnimationClip clip;
    // Slumps within a quarter second, then sighs; ends in the slump, where a single play rests.
    clip.Position(kBody, {k.Body(0, 0, 0), k.Body(0.25f, 0, -0.01f), k.Body(L, 0, -0.01f)});
    clip.Rotation(kBody, {{0, 0}, {L, 0}});
    clip.Scale(kBody, {Keys::Scale(0, 1, 1), Keys::Scale(0.25f, 1.02f, 0.97f),
                       Keys::Scale(1.1f, 1.03f, 0.95f), Keys::Scale(L, 1.02f, 0.97f)});
    // The head sinks on its own besides the body's squash: 0.08 body heights in the slump, 0.1 at
    // the depth of the sigh at 1.1 s, then back to 0.08.
    clip.Position(kHead,
                  {k.Head(0, 0, 0), k.Head(0.25f, 0, -0.08f), k.Head(1.1f, 0, -0.1f), k.Head(L, 0, -0.08f)});
    clip.Rotation(kHead, {{0, 0}, {0.25f, -7}, {1.1f, -9}, {L, -7}});
    clip.Rotation(kTail, {{0, -8}, {0.25f, -30}, {L, -30}});
    clip.Rotation(kPawLeft, {{0, 0}, {0.25f, 8}, {L, 8}});
    clip.Rotation(kPawRight, {{0, 0}, {0.25f, -8}, {L, -8}});
    Keys::Face(clip, L, true, true);
    clip.Looping();
    return clip;
}

}  // namespace

GameObject* BuildCatFigure(Transform* parent, float h, int order) {
    GameObject* cat = GameObject::Create("Cat", parent);
    GameObject* body = Node("Body", &cat->transform(), kBodyPivot, h);
    Transform* b = &body->transform();
    // Back to front: tail, body, paws, head, eyes, mouth.
    GameObject* tail = Node("Tail", b, kTailPivot, h);
    // The image is a child of the pivot, so a rotation keyed on Body/Tail swings it about the tail
    // root instead of its own centre. The paws are built the same way.
    Draw(Node("Sprite", &tail->transform(), kTailSprite, h), "cat_tail", {0.560f, 0.776f}, h, order);
    Draw(Node("BodySprite", b, kBodySprite, h), "cat_body", {0.862f, 1.0f}, h, order + 1);
    GameObject* pawLeft = Node("PawLeft", b, kPawLeftPivot, h);
    Draw(Node("Sprite", &pawLeft->transform(), kPawSprite, h), "cat_paw_left", {0.276f, 0.569f}, h,
         order + 2);
    // Both paws can share a sorting order because at rest they don't meet: each spans about 0.129
    // to 0.405 body heights out from the middle.
    GameObject* pawRight = Node("PawRight", b, kPawRightPivot, h);
    Draw(Node("Sprite", &pawRight->transform(), kPawSprite, h), "cat_paw_right", {0.276f, 0.569f}, h,
         order + 2);
    GameObject* head = Node("Head", b, kHeadPivot, h);
    Transform* hd = &head->transform();
    Draw(Node("HeadSprite", hd, kHeadSprite, h), "cat_head", {0.948f, 0.819f}, h, order + 3);
    Draw(Node("EyesOpen", hd, kEyes, h), "cat_eyes_open", {0.603f, 0.302f}, h, order + 4);
    // Lies exactly over the open eyes at the same order, so alpha alone decides which pair shows.
    // Starting at 0 gives the standing face even before a clip has run.
    Draw(Node("EyesClosed", hd, kEyes, h), "cat_eyes_closed", {0.603f, 0.302f}, h, order + 4, 0);
    Draw(Node("MouthSmile", hd, kMouth, h), "cat_mouth_smile", {0.259f, 0.216f}, h, order + 5);
    Draw(Node("MouthSad", hd, kMouth, h), "cat_mouth_sad", {0.259f, 0.216f}, h, order + 5, 0);

    auto* figure = cat->AddComponent<SkeletonAnimation>();
    Keys keys(h);
    figure->DefineAnimation("state1", Stand(keys));
    figure->DefineAnimation("state2", Throw(keys));
    figure->DefineAnimation("state3", Cheer(keys));
    figure->DefineAnimation("state4", Sad(keys));
    figure->startingAnimation = "state1";
    figure->startingLoop = true;
    return cat;
}

// The height and order are captured by value, so the template stays usable after this call
// returns; each run of the lambda builds a separate cat without a parent.
Prefab CatFigurePrefab(float bodyHeight, int sortingOrder) {
    return {"CatFigure",
            [bodyHeight, sortingOrder] { return BuildCatFigure(nullptr, bodyHeight, sortingOrder); }};
}
