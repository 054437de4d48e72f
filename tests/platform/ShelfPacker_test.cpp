/*
 * Judges ShelfPacker by its results: boxes are placed in a page, and their positions, their number
 * and the refusals are compared with limits worked out by hand. One test tries mixed sizes against
 * the page edges and against each other; the other fills a small page and gives it back.
 */
#include "platform/ShelfPacker.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ShelfPacker, BoxesWithTheirBordersStayApartAndInsideThePage) {
    ShelfPacker packer(256, 256, 2);
    std::vector<ShelfPacker::Box> boxes;
    const int sizes[][2] = {{60, 60}, {30, 20}, {100, 64}, {16, 16}, {120, 10}, {64, 64}, {9, 9}, {200, 40}};
    for (int round = 0; round < 3; ++round)
        for (const auto& s : sizes)
            if (auto box = packer.Place(s[0], s[1])) {
                EXPECT_EQ(box->w, s[0]);
                EXPECT_EQ(box->h, s[1]);
                boxes.push_back(*box);
            }
    // Place may refuse some of the 24 tries, so this keeps the pair checks below from passing on a
    // nearly empty list.
    ASSERT_GT(boxes.size(), 10u);
    EXPECT_EQ(packer.live(), int(boxes.size()));
    for (size_t i = 0; i < boxes.size(); ++i) {
        const auto& a = boxes[i];
        EXPECT_TRUE(a.x >= 2 && a.y >= 2 && a.x + a.w + 2 <= 256 && a.y + a.h + 2 <= 256) << i;
        for (size_t j = 0; j < i; ++j) {
            const auto& b = boxes[j];
            // Apart by both borders: a filtered draw of one never reads the other.
            bool apart =
                a.x + a.w + 4 <= b.x || b.x + b.w + 4 <= a.x || a.y + a.h + 4 <= b.y || b.y + b.h + 4 <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(ShelfPacker, AFullPageRefusesAndIsEmptyAgainOnceEveryBoxIsGivenBack) {
    ShelfPacker packer(128, 128, 1);
    EXPECT_FALSE(packer.Place(127, 10)) << "too wide with its border";
    EXPECT_FALSE(packer.Place(0, 10));
    int placed = 0;
    while (packer.Place(40, 40)) ++placed;
    EXPECT_EQ(placed, 9);  // 42-pixel boxes: three rows of three
    EXPECT_FALSE(packer.Place(40, 40));
    // GiveBack names no box, so space can't return singly: after eight of nine returns the page
    // still refuses.
    for (int i = 0; i < placed - 1; ++i) packer.GiveBack();
    EXPECT_FALSE(packer.Place(40, 40)) << "one box still in use keeps the page";
    packer.GiveBack();
    EXPECT_EQ(packer.live(), 0);
    // 126 plus a border on both sides is exactly 128, the whole page.
    EXPECT_TRUE(packer.Place(126, 126));
}
