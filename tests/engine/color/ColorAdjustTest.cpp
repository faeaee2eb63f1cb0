/*
 * Sends colours through the matrix colorAdjust builds and compares all four channels, alpha
 * included, within 1e-6. One test combines settings, the other takes them one by one and expects
 * results outside 0 to 1 to be clamped.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/color/ColorAdjust.h"

namespace pc {
namespace {

using Rgba = std::array<double, 4>;

void expectColor(const Rgba& got, const Rgba& want, const char* what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << what << " channel " << i;
}

// Colours through the grey-out filter (brightness 0, contrast -60, saturation -80, hue -60),
// computed separately step by step: contrast about 0.5 by 0.4, then saturation 0.2 towards
// the 0.3086/0.6094/0.0820 luminance, then the hue-rotate matrix by -60 degrees.
TEST(ColorAdjust, GreyOutFilterValues) {
    ColorMatrix m = colorAdjust(0, -60, -80, -60);
    struct Case {
        const char* what;
        Rgba in, out;
    } cases[] = {
        {"red", {1, 0, 0, 1}, {0.462029073, 0.397364669, 0.461796959, 1}},
        {"green", {0, 1, 0, 1}, {0.573144653, 0.553908515, 0.474071347, 1}},
        {"blue", {0, 0, 1, 0.5}, {0.264826274, 0.348726815, 0.364131694, 0.5}},
        {"tan", {0.8, 0.6, 0.2, 1}, {0.586475305, 0.539982208, 0.546706714, 1}},
        {"white", {1, 1, 1, 1}, {0.7, 0.7, 0.7, 1}},
        {"black", {0, 0, 0, 1}, {0.3, 0.3, 0.3, 1}},
        {"mid grey", {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}},
    };
    // White can be checked by hand: 0.5 + 0.5 * 0.4 = 0.7, and saturation and hue leave greys
    // alone.
    for (const auto& c : cases) expectColor(m.apply(c.in), c.out, c.what);
}

TEST(ColorAdjust, SingleSettings) {
    EXPECT_TRUE(colorAdjust(0, 0, 0, 0).isIdentity());
    Rgba c{0.2, 0.4, 0.6, 1};
    expectColor(colorAdjust(50, 0, 0, 0).apply(c),
                {0.2 + 50 / 255.0, 0.4 + 50 / 255.0, 0.6 + 50 / 255.0, 1}, "brightness");
    // The slope around 0.5 is about 3.162: 0.4 gives 0.5 - 0.1 * 3.162 = 0.1838, while 0.2 falls
    // to -0.449 and clamps to 0.
    expectColor(colorAdjust(0, 50, 0, 0).apply(c), {0, 0.183772234, 0.816227766, 1}, "contrast");
    expectColor(colorAdjust(0, -100, 0, 0).apply(c), {0.5, 0.5, 0.5, 1}, "flat contrast");
    // Distance from the luminance 0.35468 grows 2.5 times: 0.6 gives 0.35468 + 0.24532 * 2.5 =
    // 0.96798, and 0.2 ends below 0.
    expectColor(colorAdjust(0, 0, 50, 0).apply(c), {0, 0.46798, 0.96798, 1}, "saturation");
    double lum = 0.3086 * 0.2 + 0.6094 * 0.4 + 0.0820 * 0.6;
    expectColor(colorAdjust(0, 0, -100, 0).apply(c), {lum, lum, lum, 1}, "no saturation");
    // Hue weighs red by 0.213, not 0.3086: half a turn gives 2 * 0.213 = 0.426 in green and blue,
    // and 0.426 - 1, clamped to 0, in red.
    expectColor(colorAdjust(0, 0, 0, 180).apply({1, 0, 0, 1}), {0, 0.426, 0.426, 1}, "hue 180");
    // Out-of-range settings clamp to their range.
    EXPECT_EQ(colorAdjust(0, 0, 0, 500).m, colorAdjust(0, 0, 0, 180).m);
    EXPECT_EQ(colorAdjust(-300, 0, 0, 0).m, colorAdjust(-100, 0, 0, 0).m);
}

}  // namespace
}  // namespace pc
