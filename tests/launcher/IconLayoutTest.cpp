#include <gtest/gtest.h>

#include <cmath>

#include "launcher/IconLayout.h"

using namespace pc;

// The shipped three ids on the two worked screens, and W = 810 where the first row is cut
// to whole pixels but the second row is not.
TEST(IconLayout, ThreeIdsOnWorkedScreens) {
    struct Case {
        double W, H;
        double x0, x1, x2, y0, y2, w01, w2, h;
    };
    const Case cases[] = {
        {800, 480, 40, 426, 220, 120, 292.8, 360, 380, 158.4},
        {1280, 720, 64, 682, 352, 180, 439.2, 576, 608, 237.6},
        {810, 480, 40, 431, 222.75, 120, 292.8, 364.5, 384.75, 158.4},
    };
    for (const Case& c : cases) {
        auto p = layoutIcons(3, c.W, c.H);
        ASSERT_EQ(p.size(), 3u);
        EXPECT_DOUBLE_EQ(p[0].x, c.x0) << c.W;
        EXPECT_DOUBLE_EQ(p[1].x, c.x1) << c.W;
        EXPECT_NEAR(p[2].x, c.x2, 1e-9) << c.W;
        EXPECT_DOUBLE_EQ(p[0].y, c.y0);
        EXPECT_DOUBLE_EQ(p[1].y, c.y0);
        EXPECT_NEAR(p[2].y, c.y2, 1e-9);
        EXPECT_NEAR(512 * p[0].scaleX, c.w01, 1e-9);
        EXPECT_NEAR(512 * p[2].scaleX, c.w2, 1e-9);
        EXPECT_NEAR(512 * p[1].scaleY, c.h, 1e-9);
    }
}

// One, two and four ids take the other two branches of the rules (800 x 480).
TEST(IconLayout, OtherCounts) {
    auto one = layoutIcons(1, 800, 480);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].x, 16);  // 80 - 160 / 2.5
    EXPECT_DOUBLE_EQ(one[0].y, 120);
    EXPECT_NEAR(512 * one[0].scaleX, 760, 1e-9);
    EXPECT_NEAR(512 * one[0].scaleY, 316.8, 1e-9);

    auto two = layoutIcons(2, 800, 480);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NEAR(two[0].x, 13.333333333, 1e-6);   // 40 - 80 / 3
    EXPECT_NEAR(two[1].x, 399.333333333, 1e-6);  // cut 426.67 to 426, then - 80 / 3
    EXPECT_NEAR(512 * two[1].scaleX, 380, 1e-9);

    auto four = layoutIcons(4, 800, 480);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_DOUBLE_EQ(four[0].x, 26);
    EXPECT_DOUBLE_EQ(four[1].x, 412);
    EXPECT_NEAR(four[2].x, 26.666666667, 1e-6);
    EXPECT_NEAR(four[3].x, 413.333333333, 1e-6);
    EXPECT_NEAR(four[2].y, 292.8, 1e-9);
    EXPECT_NEAR(512 * four[0].scaleX, 380, 1e-9);
    EXPECT_NEAR(512 * four[0].scaleY, 158.4, 1e-9);
}
