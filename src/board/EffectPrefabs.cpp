/*
 * Builds the templates of the short effects around bubbles, such as pops, blasts, shards and
 * falling leaves. Apart from ShotTrail, each build function fills one clip with tracks for the
 * root (empty path) or for named parts, hands it to Effect, which makes the root with an Animator
 * and an EffectPlayer, and then adds the sprites. Part names must match the track paths, and the
 * lifetime must not end before the clip's last key. ShotTrail loops without a player, so its owner
 * has to remove it. TintLike recolours a finished effect to suit a bubble's look.
 */
#include "board/EffectPrefabs.h"

#include <array>
#include <cmath>
#include <string>

#include "board/EffectPlayer.h"
#include "data/BubbleKinds.h"
#include "core/PlayField.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace EffectPrefabs {
namespace {
// The beam fades at its ends, so it reaches a little past both walls.
Vector2 ThunderStrikeSize(const PlayField& field) { return {field.RightWall - field.LeftWall + 1.2f, 0.75f}; }

// Above the display objects (10) and their overlays (11). Flashes go one higher still.
constexpr int kEffectOrder = 20;
constexpr int kTrailOrder = 9;  // just under the shot's look
// Used both for the tracks and for the parts, so that "Drop0" to "Drop5" exist on both sides.
constexpr int kPopDrops = 6;

using Key3 = AnimationClip::Key3;
// Scales evenly, unlike the helper of the same name in DisplayAnimations, which takes x and y
// apart.
Key3 S(float t, float s) { return {t, {s, s, 1}}; }
Key3 P(float t, float x, float y) { return {t, {x, y, 0}}; }

// White leaves the sprite's own colours as they are, because the renderer's colour multiplies
// them.
SpriteRenderer* Draw(GameObject* object, const std::string& sprite, Vector2 size, int order,
                     Color color = Color::White()) {
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = Sprite::Named(sprite, size);
    renderer->sortingOrder = order;
    renderer->color = color;
    return renderer;
}

// A part starts at its parent's centre, and position tracks then move it in the parent's space.
GameObject* Part(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 size,
                 int order, Color color = Color::White()) {
    GameObject* part = GameObject::Create(name, &parent->transform());
    Draw(part, sprite, size, order, color);
    return part;
}

// An effect root that plays `clip` as Animator state `state` on every appearance, for `lifetime`.
GameObject* Effect(const std::string& name, const std::string& state, AnimationClip clip, float lifetime) {
    GameObject* root = GameObject::Create(name);
    auto* animator = root->AddComponent<Animator>();
    animator->AddState(state, std::move(clip));
    auto* player = root->AddComponent<EffectPlayer>();
    // The player starts the clip by this name, so it must be the one given to AddState.
    player->state = state;
    player->lifetime = lifetime;
    return root;
}

// A soft white flash at the centre, the first instant of a pop or a blast.
void Flash(AnimationClip& clip, float seconds) {
    // Adds tracks only. The caller must also create a part named "Flash", or there is nothing for
    // them to move.
    clip.Scale("Flash", {S(0, 0.6f), S(seconds, 1.4f)});
    clip.Alpha("Flash", {{0, 0.85f}, {seconds, 0}});
}

}  // namespace

Prefab PopBurst() {
    return {"BubbleExplosion", [] {
                AnimationClip clip;
                // Scaling the root carries its parts along: a drop with a reach of 0.5 ends about
                // 0.61 from the centre, leaving aside its sink.
                clip.Scale("", {S(0, 0.45f), S(0.12f, 1.0f), S(0.35f, 1.22f)});
                clip.Alpha("", {{0, 1}, {0.15f, 0.9f}, {0.35f, 0}});
                Flash(clip, 0.14f);
                // Droplets spray past the ring and sink a little as they fade.
                for (int i = 0; i < kPopDrops; ++i) {
                    // Drops sit 60 degrees apart from 30 on, so drop 1 goes straight up at 90.
                    float angle = (30.0f + 360.0f * float(i) / kPopDrops) * Mathf::Deg2Rad;
                    // Odd drops fly less far, which keeps the spray from forming an even circle.
                    float reach = i % 2 ? 0.42f : 0.5f;
                    float dx = std::cos(angle) * reach, dy = std::sin(angle) * reach;
                    std::string drop = "Drop" + std::to_string(i);
                    // Half of the reach is covered in the first 0.15 s and only a fifth in the
                    // next 0.2 s, so the drops burst out and then slow down.
                    clip.Position(drop, {P(0, dx * 0.3f, dy * 0.3f), P(0.15f, dx * 0.8f, dy * 0.8f),
                                         P(0.35f, dx, dy - 0.1f)});
                    clip.Scale(drop, {S(0, 1), S(0.35f, 0.5f)});
                    clip.Alpha(drop, {{0, 1}, {0.2f, 1}, {0.35f, 0}});
                }
                // The clip is moved away here, so every track has to be added before this line.
                // The life of 0.36 s ends just after the last key at 0.35, when all is faded.
                GameObject* root = Effect("BubbleExplosion", "Pop", std::move(clip), 0.36f);
                Draw(root, "pop_burst", {1.0f, 1.0f}, kEffectOrder);
                Part(root, "Flash", "builtin/circle", {0.45f, 0.45f}, kEffectOrder + 1);
                for (int i = 0; i < kPopDrops; ++i)
                    Part(root, "Drop" + std::to_string(i), "builtin/circle", {0.1f, 0.1f}, kEffectOrder);
                return root;
            }};
}

Prefab BombBoom() {
    return {"BubbleBoom", [] {
                AnimationClip clip;
                // The blast is a part rather than the root, so its growth and turn do not affect
                // the flash.
                clip.Scale("Boom", {S(0, 0.3f), S(0.15f, 1.05f), S(0.55f, 1.25f)});
                clip.Rotation("Boom", {{0, 0}, {0.55f, 20}});
                clip.Alpha("Boom", {{0, 1}, {0.25f, 1}, {0.55f, 0}});
                Flash(clip, 0.18f);
                GameObject* root = Effect("BubbleBoom", "Boom", std::move(clip), 0.56f);
                Part(root, "Boom", "bomb_boom", {2.0f, 2.0f}, kEffectOrder);
                Part(root, "Flash", "builtin/circle", {1.2f, 1.2f}, kEffectOrder + 1);
                return root;
            }};
}

Prefab IceShards() {
    return {"IceBreak", [] {
                constexpr int kShards = 7;
                constexpr float kTime = 0.5f;
                AnimationClip clip;
                for (int i = 0; i < kShards; ++i) {
                    std::string name = "Shard" + std::to_string(i);
                    float angle = (12.0f + 360.0f * float(i) / kShards) * Mathf::Deg2Rad;
                    // The remainder cycles through 0, 1 and 2, giving reaches of 0.5, 0.62 and
                    // 0.74.
                    float reach = 0.5f + 0.12f * float(i % 3);
                    float dx = std::cos(angle) * reach, dy = std::sin(angle) * reach;
                    // Neighbours turn opposite ways at different speeds: shard 1 by 260 degrees,
                    // shard 2 by -300.
                    float spin = (i % 2 ? 1.0f : -1.0f) * (220.0f + 40.0f * float(i % 3));
                    // The lift of 0.04 in the middle and the sink of 0.22 at the end bend the
                    // straight path into an arc.
                    clip.Position(name, {P(0, dx * 0.1f, dy * 0.1f), P(0.22f, dx * 0.7f, dy * 0.7f + 0.04f),
                                         P(kTime, dx, dy - 0.22f)});
                    // Each shard starts 50 degrees further round than the one before, so copies of
                    // one sprite do not look alike.
                    clip.Rotation(name, {{0, float(i) * 50}, {kTime, float(i) * 50 + spin}});
                    float s = 0.85f + 0.1f * float(i % 3);
                    clip.Scale(name, {S(0, s), S(kTime, s * 0.65f)});
                    clip.Alpha(name, {{0, 1}, {0.3f, 1}, {kTime, 0}});
                }
                // Stays 0.02 s past the last key, so the shards are gone from sight before the
                // effect ends.
                GameObject* root = Effect("IceBreak", "Break", std::move(clip), kTime + 0.02f);
                for (int i = 0; i < kShards; ++i)
                    Part(root, "Shard" + std::to_string(i), "ice_shard", {0.25f, 0.25f}, kEffectOrder);
                return root;
            }};
}

// Fits a strike to the field it is used on, and does nothing for a null strike or one without a
// renderer. The width goes into the sprite's size because the clip writes the scale itself.
void SpanThunderStrike(GameObject* strike, const PlayField& field) {
    if (auto* renderer = strike ? strike->GetComponent<SpriteRenderer>() : nullptr)
        renderer->sprite = Sprite::Named("thunder_strike", ThunderStrikeSize(field));
}

Prefab ThunderStrike() {
    return {"ThunderEffect", [] {
                AnimationClip clip;
                // Two dips, to 0.35 and 0.5, make the beam flicker before it holds and fades.
                clip.Alpha("", {{0, 0},
                                {0.04f, 1},
                                {0.1f, 0.35f},
                                {0.16f, 1},
                                {0.24f, 0.5f},
                                {0.3f, 1},
                                {0.6f, 0.9f},
                                {0.85f, 0}});
                // Only the height changes. The x scale stays 1 so that the beam keeps its reach
                // from wall to wall.
                clip.Scale("", {{0, {1, 0.5f, 1}},
                                {0.06f, {1, 1.15f, 1}},
                                {0.2f, {1, 0.9f, 1}},
                                {0.35f, {1, 1.05f, 1}},
                                {0.6f, {1, 1, 1}},
                                {0.85f, {1, 0.7f, 1}}});
                GameObject* root = Effect("ThunderEffect", "Thunder", std::move(clip), 0.86f);
                // A default field gives the first width, and SpanThunderStrike can refit the beam
                // once the real field is known.
                Draw(root, "thunder_strike", ThunderStrikeSize(PlayField{}), kEffectOrder);
                return root;
            }};
}

Prefab ShotTrail() {
    return {"RocketFire", [] {
                GameObject* root = GameObject::Create("RocketFire");
                Draw(root, "shot_trail", {0.5f, 2.0f}, kTrailOrder);
                AnimationClip clip;
                // Narrower and longer at the middle key, and back at the starting values by 0.16
                // s, so the loop does not jerk.
                clip.Scale("", {{0, {1, 1, 1}}, {0.08f, {0.9f, 1.08f, 1}}, {0.16f, {1, 1, 1}}});
                clip.Alpha("", {{0, 0.95f}, {0.08f, 0.8f}, {0.16f, 0.95f}});
                clip.Looping();
                auto* animation = root->AddComponent<Animation>();
                animation->AddClip("Flicker", std::move(clip));
                animation->defaultClip = "Flicker";
                return root;
            }};
}

Prefab StarEffect() {
    return {"StarEffect", [] {
                AnimationClip clip;
                // The star grows from nothing and shrinks back to nothing, so it needs no alpha
                // track, and the effect can end exactly on the last key.
                clip.Scale("Star", {S(0, 0), S(0.2f, 1.3f), S(0.35f, 1), S(0.6f, 1.05f), S(0.9f, 0)});
                clip.Rotation("Star", {{0, 0}, {0.9f, 140}});
                for (int i = 0; i < 4; ++i) {
                    std::string name = "Spark" + std::to_string(i);
                    // Sends the sparks along the diagonals: spark 0 ends at about (0.39, 0.39).
                    float angle = (45.0f + 90.0f * float(i)) * Mathf::Deg2Rad;
                    float dx = std::cos(angle) * 0.55f, dy = std::sin(angle) * 0.55f;
                    // The first key is at 0.1 s, so a spark starts to grow at the centre, behind
                    // the star, before it flies out.
                    clip.Position(name, {P(0.1f, 0, 0), P(0.7f, dx, dy)});
                    clip.Scale(name, {S(0, 0), S(0.15f, 1), S(0.7f, 0.3f)});
                    clip.Alpha(name, {{0, 1}, {0.4f, 1}, {0.7f, 0}});
                }
                GameObject* root = Effect("StarEffect", "Sparkle", std::move(clip), 0.9f);
                Part(root, "Star", "star_effect", {0.8f, 0.8f}, kEffectOrder + 1);
                for (int i = 0; i < 4; ++i)
                    Part(root, "Spark" + std::to_string(i), "star_effect", {0.25f, 0.25f}, kEffectOrder);
                return root;
            }};
}

Prefab FallingLeaves(int dragonKind) {
    // Dragon kinds 21 to 25 give leaves 1 to 5, and any other number falls back to leaf 1. The
    // effect's name keeps the number that was passed in.
    const int leaf = BubbleKinds::IsDragon(dragonKind) ? dragonKind - 20 : 1;
    const std::string name = "FallingLeaves" + std::to_string(dragonKind);
    return {name, [name, leaf] {
                // The offset from the centre, the first angle in degrees, and a phase that delays
                // the leaf's middle keys.
                struct Start {
                    float x, y, turn, phase;
                };
                // Loosely spread where the bird was; each sways on its own rhythm.
                static constexpr std::array<Start, 5> kLeaves{{{-0.3f, 0.05f, -30, 0.0f},
                                                               {-0.12f, 0.18f, 20, 0.3f},
                                                               {0.05f, -0.02f, -10, 0.6f},
                                                               {0.2f, 0.14f, 35, 0.15f},
                                                               {0.34f, 0.0f, -45, 0.45f}}};
                constexpr float kTime = 2.0f;
                AnimationClip clip;
                for (size_t i = 0; i < kLeaves.size(); ++i) {
                    const Start& s = kLeaves[i];
                    std::string part = "Leaf" + std::to_string(i);
                    // Drops are 0.35, 0.47 or 0.59 and sways 0.18 or 0.22, repeating at different
                    // steps so that the leaves do not fall in line.
                    float drop = 0.35f + 0.12f * float(i % 3), sway = 0.18f + 0.04f * float(i % 2);
                    float p = s.phase;
                    // The phase moves the two middle keys by at most 0.18 s: with 0.6 they fall at
                    // 0.68 and 1.28. They must stay between 0 and kTime to keep the keys in order.
                    clip.Position(part, {P(0, s.x, s.y), P(0.5f + p * 0.3f, s.x + sway, s.y - drop * 0.3f),
                                         P(1.1f + p * 0.3f, s.x - sway, s.y - drop * 0.6f),
                                         P(kTime, s.x + sway * 0.5f, s.y - drop)});
                    // Uses the same key times as the position, so a leaf tilts the other way just
                    // as its sway turns.
                    clip.Rotation(part, {{0, s.turn},
                                         {0.5f + p * 0.3f, s.turn + 50},
                                         {1.1f + p * 0.3f, s.turn - 30},
                                         {kTime, s.turn + 70}});
                    clip.Alpha(part, {{0, 0}, {0.12f, 1}, {1.5f, 1}, {kTime, 0}});
                }
                GameObject* root = Effect(name, "Fall", std::move(clip), kTime);
                for (size_t i = 0; i < kLeaves.size(); ++i)
                    Part(root, "Leaf" + std::to_string(i), "leaf_" + std::to_string(leaf), {0.35f, 0.35f},
                         kEffectOrder);
                return root;
            }};
}

Prefab Cure() {
    return {"Cure", [] {
                AnimationClip clip;
                // The root beats while the heart rises inside it. The beat settles at 1 by 1.0 s,
                // so the heart's last 0.5 s is a plain rise and fade, ending 0.3 up.
                clip.Scale("", {S(0, 0.3f), S(0.25f, 1.1f), S(0.5f, 0.95f), S(0.75f, 1.08f), S(1.0f, 1)});
                clip.Position("Heart", {P(0, 0, 0), P(1.5f, 0, 0.3f)});
                clip.Alpha("Heart", {{0, 0}, {0.15f, 1}, {1.0f, 1}, {1.5f, 0}});
                GameObject* root = Effect("Cure", "Pulse", std::move(clip), 1.5f);
                Part(root, "Heart", "cure", {0.8f, 0.8f}, kEffectOrder);
                return root;
            }};
}

Prefab Firework() {
    return {"Firework", [] {
                AnimationClip clip;
                // Opens quickly to full size by 0.25 s, then spreads slowly to 1.2 while the fade
                // from 0.4 s on thins it out.
                clip.Scale("Burst", {S(0, 0.2f), S(0.25f, 1.0f), S(0.8f, 1.2f)});
                clip.Rotation("Burst", {{0, 0}, {0.8f, 12}});
                clip.Alpha("Burst", {{0, 1}, {0.4f, 1}, {0.8f, 0}});
                Flash(clip, 0.15f);
                GameObject* root = Effect("Firework", "Firework", std::move(clip), 0.82f);
                Part(root, "Burst", "firework", {1.5f, 1.5f}, kEffectOrder);
                Part(root, "Flash", "builtin/circle", {0.6f, 0.6f}, kEffectOrder + 1);
                return root;
            }};
}

Color LookColour(int look) {
    static constexpr std::array<unsigned, 6> kColours{0xff5a62, 0xffdc3c, 0x4d98ff,
                                                      0x5ad26a, 0xa866e8, 0xff9636};
    // Looks count from 1 and the table from 0, so look 2 reads entry 1. Anything outside 1 to 6
    // gives white, which means no tint.
    if (look < 1 || look > 6) return Color::White();
    return Color::FromRGB(kColours[size_t(look - 1)]);
}

// Takes the tint from the name of the display's sprite. With no display, no renderer or another
// sprite the tint is white, and it is still painted, which clears the colour a pooled effect may
// keep from its last use.
void TintLike(GameObject* effect, const GameObject* display) {
    if (!effect) return;
    Color tint = Color::White();
    if (const auto* look = display ? display->GetComponent<SpriteRenderer>() : nullptr) {
        const std::string& sprite = look->sprite.name;
        for (const char* prefix : {"bubble_", "spread_"}) {
            std::string p = prefix;
            // Exactly one character may follow the prefix: "bubble_3" gives look 3, while a name
            // like "bubble_12" is passed over.
            if (sprite.size() == p.size() + 1 && sprite.compare(0, p.size(), p) == 0)
                tint = LookColour(sprite.back() - '0');
        }
    }
    auto paint = [&tint](SpriteRenderer* renderer) {
        if (!renderer) return;
        // Keeps the renderer's own alpha, so that tinting does not undo a fade.
        renderer->color = Color{tint.r, tint.g, tint.b, renderer->color.a};
    };
    paint(effect->GetComponent<SpriteRenderer>());
    // Only direct children named "Drop..." are painted, so a pop's flash stays white. An effect
    // with neither a renderer on its root nor drops, such as the ice shards, keeps its colours.
    for (Transform* child : effect->transform().children())
        if (child->gameObject()->name.starts_with("Drop"))
            paint(child->gameObject()->GetComponent<SpriteRenderer>());
}

}  // namespace EffectPrefabs
