/*
 * Checks RectPacker from both sides of its page limit. The first test fills many 256 pages with
 * random rectangles and compares every pair on a page, padding included. The second lets a
 * rectangle exceed the page side up to a separate oversize.
 */
#include <gtest/gtest.h>

#include <random>

#include "tools/assetc/RectPacker.h"

using namespace pc;

TEST(RectPacker, PlacesWithoutOverlapAndOpensPagesWhenFull) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 90);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 300; ++i) sizes.emplace_back(side(rng), side(rng));
    sizes.emplace_back(252, 252);  // exactly a page with its padding
    // 253 + 2 * 2 = 257, one pixel over the page side.
    sizes.emplace_back(253, 10);   // too wide for any page
    RectPacker packer(256, 2);
    auto placed = packer.pack(sizes);
    EXPECT_EQ(placed.back().page, -1);
    EXPECT_GT(packer.pages().size(), 3u);
    // Stops before the last rectangle, which has no page and would index pages() with -1.
    for (size_t i = 0; i + 1 < sizes.size(); ++i) {
        ASSERT_GE(placed[i].page, 0) << i;
        auto& pg = packer.pages()[placed[i].page];
        EXPECT_GE(placed[i].x, 2);
        EXPECT_GE(placed[i].y, 2);
        EXPECT_LE(placed[i].x + sizes[i].first + 2, pg.width);
        EXPECT_LE(placed[i].y + sizes[i].second + 2, pg.height);
        EXPECT_LE(pg.width, 256);
        for (size_t j = i + 1; j + 1 < sizes.size(); ++j) {
            // Both boxes are widened by their padding: one 10 wide at x 2 covers 0 to 14, so a
            // neighbour on its right starts at 16 or later.
            if (placed[j].page != placed[i].page) continue;
            bool apart = placed[i].x + sizes[i].first + 2 <= placed[j].x - 2 ||
                         placed[j].x + sizes[j].first + 2 <= placed[i].x - 2 ||
                         placed[i].y + sizes[i].second + 2 <= placed[j].y - 2 ||
                         placed[j].y + sizes[j].second + 2 <= placed[i].y - 2;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

TEST(RectPacker, GivesARectangleLargerThanAPageOneOfItsOwnUpToTheOversize) {
    std::vector<std::pair<int, int>> sizes{{300, 40}, {10, 10}, {20, 600}, {200, 30}, {12, 12}};
    RectPacker packer(256, 256, 2, 512);
    auto placed = packer.pack(sizes);
    ASSERT_GE(placed[0].page, 0);
    EXPECT_EQ(placed[2].page, -1);  // beyond the oversize too
    const auto& own = packer.pages()[placed[0].page];
    // 300 + 2 * 2 by 40 + 2 * 2: the page is cut to the rectangle and its padding.
    EXPECT_EQ(own.width, 304);
    EXPECT_EQ(own.height, 44);
    EXPECT_EQ(placed[0].x, 2);
    EXPECT_EQ(placed[0].y, 2);
    for (size_t i : {1, 3, 4}) {
        ASSERT_GE(placed[i].page, 0) << i;
        EXPECT_NE(placed[i].page, placed[0].page) << i;
        EXPECT_LE(packer.pages()[placed[i].page].width, 256);
    }
}
