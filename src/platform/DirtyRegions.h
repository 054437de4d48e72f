#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Which parts of the screen changed between two frames, from the frames' draw lists alone.
// Each drawn thing is a key (a hash of everything it draws) and its pixel footprint. Things that
// appear in both frames, unchanged and in the same relative order, leave their pixels as they
// were; the footprints of everything added, removed, changed or reordered are redrawn. Drawing
// the whole list again inside those rectangles then gives exactly the picture of a full redraw.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    long long Area() const { return Empty() ? 0 : (long long)w * h; }
    bool Intersects(const PixelRect& o) const {
        return !Empty() && !o.Empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    bool Contains(const PixelRect& o) const {
        return o.Empty() || (x <= o.x && y <= o.y && o.x + o.w <= x + w && o.y + o.h <= y + h);
    }
    PixelRect Union(const PixelRect& o) const;
    PixelRect Intersection(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

struct DrawnItem {
    uint64_t key = 0;
    PixelRect bounds;
    // False when drawing it cut by a clip rectangle may give other pixels than drawing it whole
    // (a resampled copy): such an item is always redrawn whole, inside one rectangle.
    bool clipExact = true;
};

class DirtyRegions {
  public:
    struct Result {
        bool full = false;             // redraw everything (the first frame, or too much changed)
        std::vector<PixelRect> rects;  // otherwise these, each drawn on its own; empty: nothing
    };

    // Compares the frame's items with the previous frame's and remembers them for the next.
    // exactUnion cuts merged rectangles back to the union of the changes in them, in more and
    // smaller pieces: fewer pixels for a target drawn pixel by pixel (a software surface), where a
    // GPU would rather take fewer, larger draws.
    Result Update(const std::vector<DrawnItem>& items, const PixelRect& screen, bool exactUnion = false);
    // The next Update redraws everything (new screen size, lost window contents).
    void Invalidate() { valid_ = false; }

    // Beyond this share of the screen, or this many rectangles, one full redraw is cheaper.
    static constexpr double kFullRedrawShare = 0.6;
    static constexpr size_t kMaxRects = 12;
    // Merged rectangles may be cut back to the exact union of the changes in them, up to this many.
    static constexpr size_t kMaxTightRects = 24;
    // Fewer rectangles, each bigger: where each costs draws of its own more than its pixels (WebGL).
    void SetMaxRects(size_t most) { maxRects_ = most > 0 ? most : 1; }

  private:
    std::vector<DrawnItem> previous_;
    bool valid_ = false;
    size_t maxRects_ = kMaxRects;
    // Working space kept from frame to frame, so a frame allocates nothing.
    std::vector<DrawnItem> current_;
    std::vector<std::pair<uint64_t, size_t>> sorted_;
    std::vector<char> previousMatched_;
};
