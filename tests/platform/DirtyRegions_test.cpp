#include "platform/DirtyRegions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const PixelRect kScreen{0, 0, 540, 960};

DrawnItem Item(uint64_t key, PixelRect r, bool exact = true) { return {key, r, exact}; }

// Redraw rectangles never overlap (a blended pixel drawn twice would darken), and together they
// cover every changed item but the first, the full-screen background.
void ExpectDisjointAndCovering(const std::vector<PixelRect>& rects, const std::vector<DrawnItem>& items) {
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Intersects(rects[j])) << i << " " << j;
    for (size_t i = 1; i < items.size(); ++i) {
        long long covered = 0;
        for (const PixelRect& rect : rects) covered += rect.Intersection(items[i].bounds).Area();
        EXPECT_EQ(covered, items[i].bounds.Area()) << "item " << i;
    }
}

TEST(DirtyRegions, FirstFrameIsFullThenOnlyChangesAreRedrawn) {
    DirtyRegions d;
    std::vector<DrawnItem> frame = {Item(1, kScreen), Item(2, {10, 10, 20, 20}), Item(3, {300, 500, 40, 40})};
    EXPECT_TRUE(d.Update(frame, kScreen).full);
    auto same = d.Update(frame, kScreen);
    EXPECT_FALSE(same.full);
    EXPECT_TRUE(same.rects.empty());

    // Item 3 moves: its old and new places are redrawn, nothing else.
    frame[2] = Item(4, {320, 500, 40, 40});
    auto moved = d.Update(frame, kScreen);
    ASSERT_FALSE(moved.full);
    ASSERT_EQ(moved.rects.size(), 1u);  // the two places overlap and merge
    EXPECT_EQ(moved.rects[0], (PixelRect{300, 500, 60, 40}));
}

TEST(DirtyRegions, AppearingDisappearingAndReorderedItemsAreRedrawn) {
    DirtyRegions d;
    std::vector<DrawnItem> a = {Item(1, kScreen), Item(2, {0, 0, 10, 10}), Item(3, {100, 100, 10, 10})};
    d.Update(a, kScreen);
    // 2 goes, 5 comes: both places.
    std::vector<DrawnItem> b = {Item(1, kScreen), Item(3, {100, 100, 10, 10}), Item(5, {200, 200, 5, 5})};
    auto r = d.Update(b, kScreen);
    ASSERT_EQ(r.rects.size(), 2u);
    EXPECT_EQ(r.rects[0], (PixelRect{200, 200, 5, 5}));
    EXPECT_EQ(r.rects[1], (PixelRect{0, 0, 10, 10}));
    // The same two small items swap their stacking order: where they overlap the picture changes.
    d.Update({Item(1, kScreen), Item(6, {50, 50, 20, 20}), Item(7, {60, 60, 20, 20})}, kScreen);
    auto swapped =
        d.Update({Item(1, kScreen), Item(7, {60, 60, 20, 20}), Item(6, {50, 50, 20, 20})}, kScreen);
    ASSERT_FALSE(swapped.full);
    ASSERT_FALSE(swapped.rects.empty());
    bool covered = false;
    for (const PixelRect& rect : swapped.rects) covered |= rect.Contains({60, 60, 10, 10});
    EXPECT_TRUE(covered);
}

TEST(DirtyRegions, ResampledItemsAreTakenInWholeAndBigChangesRedrawAll) {
    DirtyRegions d;
    // A wide resampled banner under a small moving sprite.
    std::vector<DrawnItem> a = {Item(1, kScreen), Item(2, {0, 100, 540, 50}, false),
                                Item(3, {10, 110, 8, 8})};
    d.Update(a, kScreen);
    a[2] = Item(4, {12, 110, 8, 8});
    auto r = d.Update(a, kScreen);
    ASSERT_EQ(r.rects.size(), 1u);
    EXPECT_EQ(r.rects[0], (PixelRect{0, 100, 540, 50}));

    // Most of the screen changing: one full redraw instead.
    a[1] = Item(9, {0, 0, 540, 700});
    EXPECT_TRUE(d.Update(a, kScreen).full);
    // And after Invalidate (a new window surface), always full.
    d.Invalidate();
    EXPECT_TRUE(d.Update(a, kScreen).full);
}

TEST(DirtyRegions, ManyScatteredChangesMergeIntoAFewDisjointRects) {
    DirtyRegions d;
    std::vector<DrawnItem> a = {Item(1, kScreen)};
    for (int i = 0; i < 40; ++i) a.push_back(Item(100 + uint64_t(i), {(i % 8) * 60, (i / 8) * 150, 12, 12}));
    d.Update(a, kScreen);
    for (size_t i = 1; i < a.size(); ++i) a[i].key += 1000;
    auto r = d.Update(a, kScreen, true);
    ASSERT_FALSE(r.full);
    EXPECT_LE(r.rects.size(), DirtyRegions::kMaxTightRects);
    ExpectDisjointAndCovering(r.rects, a);
}

// Changes that overlap (the parts of a figure, each a little moved) are redrawn, when asked, as
// their exact union in disjoint pieces rather than the box around them; a resampled item among
// them, which must be drawn whole, keeps its rectangle whole, as does a caller that wants few draws.
TEST(DirtyRegions, OverlappingChangesAreRedrawnAsTheirUnionUnlessAResampledItemIsCut) {
    const long long box = 140LL * 180;  // 100..240 x 100..280
    // The head alone, head and body, the body alone, then body and tail, band by band.
    const long long exact = 100LL * 80 + 100 * 10 + 90 * 10 + 130 * 80;
    struct Case {
        bool exactUnion, resampledBody;
        long long area;
    };
    for (const Case& c : {Case{true, false, exact}, Case{true, true, box}, Case{false, false, box}}) {
        SCOPED_TRACE(::testing::Message()
                     << "exact union " << c.exactUnion << ", resampled " << c.resampledBody);
        DirtyRegions d;
        // A head over a body, a tail off to the side: an uneven outline.
        std::vector<DrawnItem> a = {Item(1, kScreen), Item(2, {100, 100, 100, 90}),
                                    Item(3, {110, 180, 90, 100}, !c.resampledBody),
                                    Item(4, {170, 200, 70, 80})};
        d.Update(a, kScreen, c.exactUnion);
        for (size_t i = 1; i < a.size(); ++i) a[i].key += 10;
        auto r = d.Update(a, kScreen, c.exactUnion);
        ASSERT_FALSE(r.full);
        ExpectDisjointAndCovering(r.rects, a);
        long long area = 0;
        for (const PixelRect& rect : r.rects) area += rect.Area();
        EXPECT_EQ(area, c.area);
    }
}

TEST(DirtyRegions, AFewerRectsLimitMergesTheNearestChanges) {
    // Three small changes near the top left, three near the bottom right.
    const PixelRect spots[] = {{10, 10, 8, 8},   {40, 12, 8, 8},   {20, 50, 8, 8},
                               {400, 800, 8, 8}, {430, 790, 8, 8}, {410, 840, 8, 8}};
    for (size_t most : {size_t(12), size_t(2)}) {
        SCOPED_TRACE(most);
        DirtyRegions d;
        d.SetMaxRects(most);
        std::vector<DrawnItem> a = {Item(1, kScreen)};
        for (size_t i = 0; i < 6; ++i) a.push_back(Item(100 + i, spots[i]));
        d.Update(a, kScreen);
        for (size_t i = 1; i < a.size(); ++i) a[i].key += 1000;
        auto r = d.Update(a, kScreen);
        ASSERT_FALSE(r.full);
        EXPECT_EQ(r.rects.size(), std::min(most, size_t(6)));
        for (const PixelRect& spot : spots) {
            bool inside = false;
            for (const PixelRect& rect : r.rects) inside |= rect.Contains(spot);
            EXPECT_TRUE(inside);
        }
        for (size_t i = 0; i < r.rects.size(); ++i)
            for (size_t j = i + 1; j < r.rects.size(); ++j) EXPECT_FALSE(r.rects[i].Intersects(r.rects[j]));
    }
}

}  // namespace
