/*
 * Fills a page in rows stacked by y and filled by x, reserving room with the border included but
 * handing back the inner rectangle.
 */
#include "platform/ShelfPacker.h"

std::optional<ShelfPacker::Box> ShelfPacker::Place(int w, int h) {
    const int bw = w + 2 * border_, bh = h + 2 * border_;
    if (w <= 0 || h <= 0 || bw > width_ || bh > height_) return std::nullopt;
    // The lowest shelf it fits without wasting more than half the shelf's height.
    for (Shelf& shelf : shelves_) {
        // With a border of 1, a box 10 high needs 12, so it may join a shelf 12 to 24 high but not
        // one of 25.
        if (bh > shelf.height || bh * 2 < shelf.height || shelf.used + bw > width_) continue;
        Box box{shelf.used + border_, shelf.y + border_, w, h};
        shelf.used += bw;
        ++live_;
        return box;
    }
    const int top = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (top + bh > height_) return std::nullopt;
    shelves_.push_back({top, bh, bw});
    ++live_;
    return Box{border_, top + border_, w, h};
}

void ShelfPacker::GiveBack() {
    if (live_ > 0 && --live_ == 0) shelves_.clear();
}
