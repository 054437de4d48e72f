#include "platform/DirtyRegions.h"

#include <algorithm>

PixelRect PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// Merges overlapping rectangles until none overlap, then the closest pairs until at most max are
// left. Overlapping rectangles would draw their shared part twice.
void Coalesce(std::vector<PixelRect>& rects, size_t max) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                if (rects[i].Intersects(rects[j])) {
                    rects[i] = rects[i].Union(rects[j]);
                    rects.erase(rects.begin() + long(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    while (rects.size() > max) {
        size_t bi = 0, bj = 1;
        long long best = -1;
        for (size_t i = 0; i < rects.size(); ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                long long growth = rects[i].Union(rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        }
        rects[bi] = rects[bi].Union(rects[bj]);
        rects.erase(rects.begin() + long(bj));
        Coalesce(rects, rects.size());
    }
}

// The union of rects as disjoint rectangles, band by band: each band between two neighbouring
// edges takes the runs of x its rects cover, and a run that goes on unchanged in the next band
// grows down instead of starting a new rectangle. An L of two parts (a cat's head over its body
// and tail) then costs its own pixels, not those of the box around it.
std::vector<PixelRect> ExactUnion(const std::vector<PixelRect>& rects) {
    std::vector<int> ys;
    for (const PixelRect& r : rects) {
        ys.push_back(r.y);
        ys.push_back(r.y + r.h);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<PixelRect> out, open;  // open: the last band's runs, still growing
    std::vector<std::pair<int, int>> runs;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        const int y0 = ys[k], y1 = ys[k + 1];
        runs.clear();
        for (const PixelRect& r : rects)
            if (r.y <= y0 && y1 <= r.y + r.h) runs.emplace_back(r.x, r.x + r.w);
        std::sort(runs.begin(), runs.end());
        size_t merged = 0;
        for (const auto& run : runs) {
            if (merged > 0 && run.first <= runs[merged - 1].second)
                runs[merged - 1].second = std::max(runs[merged - 1].second, run.second);
            else
                runs[merged++] = run;
        }
        runs.resize(merged);
        std::vector<PixelRect> next;
        for (const auto& run : runs) {
            // Named copies: the browser build's compiler (clang 14) cannot capture a structured binding.
            const int x0 = run.first, x1 = run.second;
            auto same = std::find_if(open.begin(), open.end(), [&](const PixelRect& o) {
                return o.x == x0 && o.x + o.w == x1 && o.y + o.h == y0;
            });
            if (same != open.end()) {
                next.push_back({x0, same->y, x1 - x0, y1 - same->y});
                open.erase(same);
            } else {
                next.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        }
        out.insert(out.end(), open.begin(), open.end());  // runs that stopped here
        open.swap(next);
    }
    out.insert(out.end(), open.begin(), open.end());
    return out;
}

// Each merged rectangle that no resampled item reaches is drawn as the exact union of the changes
// inside it, while that stays within the rectangle budget. Merging keeps rectangles apart, so
// the pieces of one never overlap another's.
void Tighten(std::vector<PixelRect>& rects, const std::vector<PixelRect>& changed,
             const std::vector<DrawnItem>& items) {
    std::vector<PixelRect> tight, inside;
    size_t budget = DirtyRegions::kMaxTightRects;
    for (size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& rect = rects[i];
        bool resampled = false;
        for (const DrawnItem& item : items) resampled |= !item.clipExact && item.bounds.Intersects(rect);
        inside.clear();
        for (const PixelRect& c : changed)
            if (rect.Contains(c)) inside.push_back(c);
        std::vector<PixelRect> pieces =
            resampled || inside.size() < 2 ? std::vector<PixelRect>{rect} : ExactUnion(inside);
        // What is left of the budget must still hold the rest, one rectangle each.
        const size_t rest = rects.size() - i - 1;
        if (pieces.size() + rest > budget) pieces = {rect};
        budget -= pieces.size();
        tight.insert(tight.end(), pieces.begin(), pieces.end());
    }
    rects.swap(tight);
}

}  // namespace

DirtyRegions::Result DirtyRegions::Update(const std::vector<DrawnItem>& frame, const PixelRect& screen,
                                          bool exactUnion) {
    current_.assign(frame.begin(), frame.end());
    for (DrawnItem& item : current_) item.bounds = item.bounds.Intersection(screen);
    const std::vector<DrawnItem>& items = current_;
    Result result;
    if (!valid_) {
        previous_.swap(current_);
        valid_ = true;
        result.full = true;
        return result;
    }

    // Match this frame's items to the last frame's in order: a match must come after the one
    // before it, so the matched items are stacked the same way in both frames. The last frame's
    // items sorted by (key, index): the first entry at or after (key, next) is the match, and an
    // entry once matched lies before next from then on.
    sorted_.clear();
    for (size_t i = 0; i < previous_.size(); ++i) sorted_.emplace_back(previous_[i].key, i);
    std::sort(sorted_.begin(), sorted_.end());
    previousMatched_.assign(previous_.size(), 0);
    std::vector<PixelRect> dirty;
    size_t next = 0;  // matches must have an index of at least this
    for (const DrawnItem& item : items) {
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::make_pair(item.key, next));
        bool matched = it != sorted_.end() && it->first == item.key;
        if (matched) {
            previousMatched_[it->second] = 1;
            next = it->second + 1;
        }
        if (!matched && !item.bounds.Empty()) dirty.push_back(item.bounds);
    }
    for (size_t i = 0; i < previous_.size(); ++i)
        if (!previousMatched_[i] && !previous_[i].bounds.Empty()) dirty.push_back(previous_[i].bounds);

    if (!dirty.empty()) {
        const std::vector<PixelRect> changed = exactUnion ? dirty : std::vector<PixelRect>{};
        Coalesce(dirty, kMaxRects);
        // A resampled item cut by a rectangle's edge is taken in whole, which may reach others.
        bool settled = false;
        for (int round = 0; round < 8 && !settled; ++round) {
            bool grew = false;
            for (const DrawnItem& item : items) {
                if (item.clipExact || item.bounds.Empty()) continue;
                for (PixelRect& rect : dirty) {
                    if (rect.Intersects(item.bounds) && !rect.Contains(item.bounds)) {
                        rect = rect.Union(item.bounds);
                        grew = true;
                    }
                }
            }
            settled = !grew;
            if (grew) Coalesce(dirty, kMaxRects);
        }
        if (settled && exactUnion) Tighten(dirty, changed, items);
        long long area = 0;
        for (const PixelRect& rect : dirty) area += rect.Area();
        if (!settled || double(area) > kFullRedrawShare * double(screen.Area()))
            result.full = true;
        else
            result.rects = std::move(dirty);
    }
    previous_.swap(current_);
    return result;
}
