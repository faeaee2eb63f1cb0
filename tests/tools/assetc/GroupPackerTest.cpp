/*
 * Packs forty repeatable random groups with packGroup and compares each result with a plain
 * RectPacker given the same page side, padding and oversize. Total page area, bounds and a second
 * packing of the same sizes are checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tools/assetc/GroupPacker.h"

using namespace pc;

namespace {

std::int64_t area(const std::vector<RectPacker::PageSize>& pages) {
    std::int64_t a = 0;
    for (auto& p : pages) a += static_cast<std::int64_t>(p.width) * p.height;
    return a;
}

// Groups of a few sizes: the chosen pages hold every rectangle inside their bounds and take
// no more pixels than the plain square pages would.
TEST(GroupPacker, PlacesEverythingOnNoMorePixelsThanSquarePages) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        std::uniform_int_distribution<int> side(1, round % 2 ? 400 : 120);
        std::vector<std::pair<int, int>> sizes(3 + round % 17);
        for (auto& s : sizes) s = {side(rng), side(rng)};
        // Too long for a 1024 page, but 1500 + 2 * 2 = 1504 stays under the 2048 oversize, so it
        // must still be placed.
        if (round % 5 == 0) sizes.emplace_back(1500, 700);  // a page of its own
        GroupPacking g = packGroup(sizes, 1024, 2, 2048);
        RectPacker square(1024, 1024, 2, 2048);
        square.pack(sizes);
        EXPECT_LE(area(g.pages), area(square.pages())) << round;
        ASSERT_EQ(g.placed.size(), sizes.size());
        for (size_t i = 0; i < sizes.size(); ++i) {
            ASSERT_GE(g.placed[i].page, 0) << round << " " << i;
            auto& pg = g.pages[g.placed[i].page];
            EXPECT_LE(g.placed[i].x + sizes[i].first + 2, pg.width);
            EXPECT_LE(g.placed[i].y + sizes[i].second + 2, pg.height);
            // Only the shorter side is held to 1024, because the page for the 1500x700 rectangle
            // has to be at least 1504 wide.
            EXPECT_LE(std::min(pg.width, pg.height), 1024);
        }
        GroupPacking again = packGroup(sizes, 1024, 2, 2048);
        for (size_t i = 0; i < sizes.size(); ++i) {
            EXPECT_EQ(again.placed[i].page, g.placed[i].page);
            EXPECT_EQ(again.placed[i].x, g.placed[i].x);
            EXPECT_EQ(again.placed[i].y, g.placed[i].y);
        }
    }
}

}  // namespace
