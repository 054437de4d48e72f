/*
 * Gathers what active objects show into a flat list of draw commands, then replays that list onto
 * a device or reduces it to a hash. Build comes first: world sprites and texts are collected and
 * sorted, and UI commands are appended after the sort, so they keep their walk order and land
 * above the world. Commands sit in a reused pool, while a separate list of pool indices carries
 * the drawing order; playing, indexing and hashing all go through those indices. ForEachUiElement
 * walks the canvases and hands each element its screen space and clip.
 */
#include "platform/RenderList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/DrawChanges.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/TextMetrics.h"
#include "platform/World.h"

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Vector2 LerpPoint(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
// Entry i belongs to corners[i]. For an unturned sprite the order is bottom left, bottom right,
// top right, top left, and the fill code depends on it.
constexpr std::array<Vector2, 4> kFullUv{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};

// Tests the bounding box, so a turned quad whose box merely overlaps the screen is kept. The
// comparisons are strict: a box ending exactly at x = 0 still counts as on screen.
bool OffScreen(const std::array<Vector2, 4>& c) {
    Rect b = Rect::BoundsOf(c);
    return b.xMax() < 0 || b.yMax() < 0 || b.x > float(Screen::width) || b.y > float(Screen::height);
}

// Cuts a filled image down to its fill amount (horizontal and vertical fills).
void ApplyLinearFill(DrawCommand& cmd, const Image& image) {
    float f = image.fillAmount();
    auto& c = cmd.corners;
    auto& uv = cmd.uv;
    // Corners and uv move by the same fraction, so the picture is cut rather than squeezed. With f
    // = 0.25 and origin 0, the right edge moves to a quarter of the width and its u becomes 0.25.
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        if (image.fillOrigin == 0) {
            c[1] = LerpPoint(c[0], c[1], f);
            c[2] = LerpPoint(c[3], c[2], f);
            uv[1].x = uv[2].x = f;
        } else {
            // Here the right edge stays put: with f = 0.25 the left edge moves three quarters of
            // the way towards it and its u becomes 0.75.
            c[0] = LerpPoint(c[1], c[0], f);
            c[3] = LerpPoint(c[2], c[3], f);
            uv[0].x = uv[3].x = 1 - f;
        }
    } else {
        if (image.fillOrigin == 0) {
            c[3] = LerpPoint(c[0], c[3], f);
            c[2] = LerpPoint(c[1], c[2], f);
            uv[3].y = uv[2].y = f;
        } else {
            c[0] = LerpPoint(c[3], c[0], f);
            c[1] = LerpPoint(c[2], c[1], f);
            uv[0].y = uv[1].y = 1 - f;
        }
    }
}

// Goes depth first and visits a parent before its children, so children are drawn over it. An
// inactive child is skipped with its whole subtree.
void Walk(GameObject* object, const UiSpace& parentSpace, const Rect* clip, bool isRoot,
          const std::function<void(GameObject*, const UiSpace&, const Rect*)>& visit) {
    UiSpace space = parentSpace;
    if (!isRoot) {
        // A nested canvas brings its own space instead of being placed in its parent's. An object
        // with neither a canvas nor a rect passes the parent's space on unchanged.
        if (const Canvas* nested = object->GetComponent<Canvas>())
            space = nested->space();
        else if (const auto* rect = object->GetComponent<RectTransform>())
            space = rect->SpaceIn(parentSpace);
    }
    visit(object, space, clip);
    // Lives in this call's stack frame, which outlasts the recursion below but not the walk. A
    // visitor that needs the clip later must copy it.
    Rect childClip;
    const ScrollRect* scroll = object->GetComponent<ScrollRect>();
    // Narrowed only after the visit, so a scroll view's own image is not cut by its own viewport.
    // Nested views intersect, so an inner one can't show anything outside the outer one.
    if (scroll && scroll->enabled() && scroll->clipContent) {
        childClip = space.ScreenBounds();
        if (clip) childClip = Rect::Intersect(childClip, *clip);
        clip = &childClip;
    }
    for (Transform* child : object->transform().children())
        if (child->gameObject()->activeSelf()) Walk(child->gameObject(), space, clip, false, visit);
}

}  // namespace

void ForEachUiElement(const std::function<void(GameObject*, const UiSpace&, const Rect* clip)>& visit) {
    // Shared by all calls, so a visitor must not start another walk: that would clear the list
    // being iterated.
    static std::vector<Canvas*> roots;  // reused: this runs every frame
    roots.clear();
    for (Canvas* c : Canvas::All()) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* parent = c->transform().parent();
        if (parent && Canvas::Of(parent->gameObject())) continue;  // drawn with its outer canvas
        roots.push_back(c);
    }
    // Few canvases: insertion sort keeps creation order among equal sorting orders.
    for (size_t i = 1; i < roots.size(); ++i)
        for (size_t j = i; j > 0 && roots[j - 1]->sortingOrder > roots[j]->sortingOrder; --j)
            std::swap(roots[j - 1], roots[j]);
    // Visitors only read, so the walk cannot change the tree under it.
    for (Canvas* canvas : roots) Walk(canvas->gameObject(), canvas->space(), nullptr, true, visit);
}

// The reference holds only until the next Add, which may grow the pool and move its commands. The
// kind, corners, pixel size and font size are not reset, so the caller must set those its kind
// uses.
DrawCommand& RenderList::Add() {
    if (used_ == pool_.size()) pool_.emplace_back();
    DrawCommand& cmd = pool_[used_];
    order_.push_back(used_++);
    cmd.sortingOrder = 0;
    cmd.depth = 0;
    cmd.ui = false;
    cmd.clipped = false;
    cmd.sprite.clear();
    cmd.text.clear();
    cmd.uv = kFullUv;
    cmd.radialFill = 1;
    cmd.radialOrigin = 0;
    cmd.radialClockwise = true;
    cmd.color = Color::White();
    cmd.bold = false;
    cmd.anchor = TextAnchor::MiddleCenter;
    cmd.box = {};
    return cmd;
}

void RenderList::Build() {
    // Only the counter goes back to zero; the pool keeps its size and its commands are overwritten
    // in turn.
    used_ = 0;
    order_.clear();
    CollectWorld();
    // Higher sorting order on top; within one order, further away (larger z) first.
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) {
        const DrawCommand &ca = pool_[a], &cb = pool_[b];
        if (ca.sortingOrder != cb.sortingOrder) return ca.sortingOrder < cb.sortingOrder;
        if (ca.depth != cb.depth) return ca.depth > cb.depth;
        // std::sort is not stable, so the pool index breaks ties. Equal sprites keep their
        // collection order and don't swap from frame to frame, which would also change the
        // signature.
        return a < b;
    });
    CollectUi();
}

void RenderList::CollectWorld() {
    const Camera* cam = Camera::main();
    // Without a usable camera the world part stays empty and the UI is still collected. The size
    // test also guards the division below.
    if (!cam || cam->orthographicSize <= 0) return;
    // Pixels per world unit; orthographicSize is half the visible height. A height of 960 and a
    // size of 5 give 960 / 10 = 96.
    float ppu = float(Screen::height) / (2 * cam->orthographicSize);
    if (drawableStructure_ != DrawChanges::structure) {
        drawable_.clear();
        for (const auto& owned : World::Get().objects()) {
            GameObject* o = owned.get();
            if (!o->activeInHierarchy()) continue;
            for (const auto& component : o->components())
                if (GameObject::ComponentAs<SpriteRenderer>(component.get()) ||
                    GameObject::ComponentAs<TextMesh>(component.get()))
                    drawable_.emplace_back(o, component.get());
        }
        drawableStructure_ = DrawChanges::structure;
    }
    for (const auto& [o, component] : drawable_) {
        // The cached list ignores the component's enabled flag, so that is tested on each build.
        if (!o->activeInHierarchy() || !component->enabled()) continue;
        if (const auto* sr = GameObject::ComponentAs<SpriteRenderer>(component)) {
            Color tint = sr->drawColor();
            if (sr->sprite.empty() || tint.a <= 0) continue;
            const Transform& t = o->transform();
            Vector3 centre = t.position();
            // Transforming the middle of an edge and subtracting the centre gives a half axis with
            // rotation and scale included. An unscaled, unturned sprite 2 units wide has ax.x = 1,
            // so at 96 pixels per unit px.x is 96 and the pixel width 192.
            Vector3 ax = t.TransformPoint({sr->sprite.size.x * 0.5f, 0, 0}) - centre;
            Vector3 ay = t.TransformPoint({0, sr->sprite.size.y * 0.5f, 0}) - centre;
            Vector2 c = cam->WorldToScreenPoint(centre).xy();
            Vector2 px{ax.x * ppu, ax.y * ppu}, py{ay.x * ppu, ay.y * ppu};
            std::array<Vector2, 4> corners{c - px - py, c + px - py, c + px + py, c - px + py};
            if (OffScreen(corners)) continue;
            DrawCommand& cmd = Add();
            cmd.kind = DrawCommand::Kind::Quad;
            cmd.sortingOrder = sr->sortingOrder;
            cmd.depth = centre.z;
            cmd.sprite = sr->sprite.name;
            cmd.corners = corners;
            // Flipping swaps 0 and 1 in the uv and leaves the corners alone, so position and
            // culling don't depend on it.
            for (Vector2& uv : cmd.uv) {
                if (sr->flipX) uv.x = 1 - uv.x;
                if (sr->flipY) uv.y = 1 - uv.y;
            }
            cmd.pixelSize = {2 * px.magnitude(), 2 * py.magnitude()};
            cmd.color = tint;
            // The band below the screen belongs to the banner: the world stops at the edge. A
            // sprite that comes within a few pixels of it is cut there too, so the pixels it can
            // touch (filtered edges, rounding) never reach the band, and a partial redraw of a
            // moving sprite next to the banner leaves the banner alone.
            if (Screen::bottomBand > 0 && Rect::BoundsOf(corners).y < 4) {
                cmd.clipped = true;
                cmd.clip = {0, 0, float(Screen::width), float(Screen::height)};
            }
        } else if (const auto* tm = GameObject::ComponentAs<TextMesh>(component)) {
            if (tm->text.empty() || tm->color.a <= 0) continue;
            // The absolute value keeps the size positive for a vertically mirrored object. A font
            // size of 0.5 at 96 pixels per unit and scale -2 gives 96 pixels.
            float pixels = tm->fontSize * ppu * std::fabs(o->transform().lossyScale().y);
            if (pixels < 1) continue;
            Vector3 at = o->transform().position();
            Vector2 p = cam->WorldToScreenPoint(at).xy();
            DrawCommand& cmd = Add();
            cmd.kind = DrawCommand::Kind::Text;
            cmd.sortingOrder = tm->sortingOrder;
            cmd.depth = at.z;
            cmd.text = tm->text;
            cmd.fontPixels = pixels;
            cmd.bold = tm->bold;
            cmd.anchor = tm->anchor;
            // A box without size makes the anchor place the text around a single point.
            cmd.box = {p.x, p.y, 0, 0};
            cmd.color = tm->color;
        }
    }
}

void RenderList::CollectUi() {
    ForEachUiElement([this](GameObject* o, const UiSpace& space, const Rect* clip) {
        if (clip && (clip->width <= 0 || clip->height <= 0)) return;  // scrolled fully out of view
        // The image is added before the text, so an object carrying both shows its text on top.
        if (const Image* image = o->GetComponent<Image>(); image && image->enabled()) {
            Color color = image->color;
            if (const Button* button = o->GetComponent<Button>(); button && button->enabled())
                color = Multiply(color, button->tint());
            bool empty = image->type == Image::Type::Filled && image->fillAmount() <= 0;
            if (color.a > 0 && !empty) {
                DrawCommand& cmd = Add();
                cmd.kind = DrawCommand::Kind::Quad;
                cmd.ui = true;
                cmd.sprite = image->sprite.name;
                cmd.corners = space.Corners();
                cmd.pixelSize = {Vector2::Distance(cmd.corners[0], cmd.corners[1]),
                                 Vector2::Distance(cmd.corners[0], cmd.corners[3])};
                cmd.color = color;
                // A full image skips this and keeps the whole quad. A radial fill also keeps the
                // quad and leaves the cutting to the device, while linear fills are cut here.
                if (image->type == Image::Type::Filled && image->fillAmount() < 1) {
                    if (image->fillMethod == Image::FillMethod::Radial360) {
                        cmd.radialFill = image->fillAmount();
                        cmd.radialOrigin = image->fillOrigin;
                        cmd.radialClockwise = image->fillClockwise;
                    } else {
                        ApplyLinearFill(cmd, *image);
                    }
                }
                if (clip) {
                    cmd.clipped = true;
                    // Copied by value, since the pointer leads into the stack frame of the walk.
                    cmd.clip = *clip;
                }
            }
        }
        if (const Text* text = o->GetComponent<Text>(); text && text->enabled()) {
            const Affine2& m = space.toScreen;
            float pixels = text->fontSize * std::sqrt(m.c * m.c + m.d * m.d);
            // The one-pixel test uses the nominal size, before any shrinking to fit the box.
            if (!text->text.empty() && text->color.a > 0 && pixels >= 1) {
                DrawCommand& cmd = Add();
                cmd.kind = DrawCommand::Kind::Text;
                cmd.ui = true;
                cmd.text = text->text;
                // A label longer than its box is drawn smaller, to fit.
                cmd.fontPixels = TextMetrics::Available() ? TextMetrics::DrawnPixels(*text, space) : pixels;
                cmd.bold = text->bold;
                cmd.anchor = text->alignment;
                cmd.box = space.ScreenBounds();
                cmd.color = text->color;
                if (clip) {
                    cmd.clipped = true;
                    cmd.clip = *clip;
                }
            }
        }
    });
}

// The flags in include follow drawing order, not pool order, and there must be at least size() of
// them.
void RenderList::PlayOnto(IRenderDevice& device, const std::vector<char>* include) const {
    bool clipping = false;
    Rect current;
    for (size_t i = 0; i < size(); ++i) {
        if (include && !(*include)[i]) continue;
        const DrawCommand& cmd = (*this)[i];
        // The device is told only when the clip changes. Commands clipped to A, A and then nothing
        // cause two calls: SetClip with A, then with null. This relies on the device starting
        // unclipped.
        if (cmd.clipped != clipping || (cmd.clipped && !(cmd.clip == current))) {
            clipping = cmd.clipped;
            current = cmd.clip;
            device.SetClip(clipping ? &current : nullptr);
        }
        if (cmd.kind == DrawCommand::Kind::Quad)
            device.DrawQuad(cmd);
        else
            device.DrawText(cmd);
    }
    // Leaves the device unclipped, as the next playback expects.
    if (clipping) device.SetClip(nullptr);
}

namespace {
// Eight bytes a step (every frame hashes every command): multiply, then fold the high bits down so
// each input bit reaches every output bit within a step or two.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Word(uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    void Bytes(const void* data, size_t n) {
        auto* b = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, b += 8) {
            uint64_t w;
            // memcpy reads eight bytes from any address without breaking alignment or aliasing
            // rules.
            std::memcpy(&w, b, 8);
            Word(w);
        }
        if (n > 0) {
            uint64_t w = 0;
            std::memcpy(&w, b, n);
            // The tail is at most 7 bytes, padded with zeros. Mixing in its length keeps a tail
            // ending in zero bytes apart from a shorter one: 12 bytes make one full word and a
            // tail of 4.
            Word(w ^ (uint64_t(n) << 56));
        }
    }
    template <class T>
    void Value(const T& v) {
        // Hashes raw memory, so T must have no padding: stray bytes there would make equal values
        // hash differently.
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& s) {
        // The length goes first, so the end of a string can't be confused with the field after it.
        Value(s.size());
        Bytes(s.data(), s.size());
    }
};
}  // namespace

// Sorting order and depth are left out because they affect only the sequence, which Signature
// covers. Fields of the other kind are skipped, as a reused command may still hold old values in
// them.
uint64_t HashOf(const DrawCommand& c) {
    Hasher hash;
    hash.Value(c.kind);
    hash.Value(c.clipped);
    // An unclipped command may carry a clip from an earlier frame, which must not count as a
    // change.
    if (c.clipped) hash.Value(c.clip);
    if (c.kind == DrawCommand::Kind::Quad) {
        hash.Text(c.sprite);
        hash.Value(c.corners);
        hash.Value(c.uv);
        hash.Value(c.pixelSize);
        hash.Value(c.color);
        hash.Value(c.radialFill);
        hash.Value(c.radialOrigin);
        hash.Value(c.radialClockwise);
    } else {
        hash.Text(c.text);
        hash.Value(c.fontPixels);
        hash.Value(c.bold);
        hash.Value(c.anchor);
        hash.Value(c.box);
        hash.Value(c.color);
    }
    return hash.h;
}

uint64_t RenderList::Signature() const {
    Hasher hash;
    hash.Value(order_.size());
    // Goes in drawing order, so swapping two commands changes the result even when the commands
    // themselves are the same.
    for (size_t index : order_) hash.Value(HashOf(pool_[index]));
    return hash.h;
}
