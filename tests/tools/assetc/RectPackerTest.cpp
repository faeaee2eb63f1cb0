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
    sizes.emplace_back(253, 10);   // too wide for any page
    RectPacker packer(256, 2);
    auto placed = packer.pack(sizes);
    EXPECT_EQ(placed.back().page, -1);
    EXPECT_GT(packer.pages().size(), 3u);
    for (size_t i = 0; i + 1 < sizes.size(); ++i) {
        ASSERT_GE(placed[i].page, 0) << i;
        auto& pg = packer.pages()[placed[i].page];
        EXPECT_GE(placed[i].x, 2);
        EXPECT_GE(placed[i].y, 2);
        EXPECT_LE(placed[i].x + sizes[i].first + 2, pg.width);
        EXPECT_LE(placed[i].y + sizes[i].second + 2, pg.height);
        EXPECT_LE(pg.width, 256);
        for (size_t j = i + 1; j + 1 < sizes.size(); ++j) {
            if (placed[j].page != placed[i].page) continue;
            bool apart = placed[i].x + sizes[i].first + 2 <= placed[j].x - 2 ||
                         placed[j].x + sizes[j].first + 2 <= placed[i].x - 2 ||
                         placed[i].y + sizes[i].second + 2 <= placed[j].y - 2 ||
                         placed[j].y + sizes[j].second + 2 <= placed[i].y - 2;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}
