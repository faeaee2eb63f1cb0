#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/PageShrink.h"

namespace pc {
namespace {

using Pixels = std::vector<std::uint8_t>;

Pixels shrink(const Pixels& src, int w, int h, int dw, int dh) {
    PageShrink s(w, h, dw, dh);
    Pixels out(static_cast<size_t>(dw) * dh * 4, 7);
    // In two bands, as the uploader does, so that the row offsets are exercised.
    s.rows(src.data(), out.data(), 0, dh / 2);
    s.rows(src.data(), out.data() + static_cast<size_t>(dh / 2) * dw * 4, dh / 2, dh);
    return out;
}

// A flat colour stays exactly that colour, opaque or not.
TEST(PageShrink, FlatColoursStayExact) {
    for (std::uint8_t alpha : {255, 128, 0}) {
        Pixels src(40 * 30 * 4);
        for (size_t i = 0; i < src.size(); i += 4)
            src[i] = 200, src[i + 1] = 90, src[i + 2] = 10, src[i + 3] = alpha;
        Pixels out = shrink(src, 40, 30, 31, 23);
        for (size_t i = 0; i < out.size(); i += 4) {
            ASSERT_EQ(out[i + 3], alpha) << i;
            if (alpha == 0) continue;
            ASSERT_EQ(out[i], 200) << i;
            ASSERT_EQ(out[i + 1], 90) << i;
            ASSERT_EQ(out[i + 2], 10) << i;
        }
    }
}

// Beside transparent black, an edge keeps its colour (only its alpha fades), and the edge
// lands where the scale puts it.
TEST(PageShrink, EdgesNextToTransparencyKeepTheirColour) {
    const int w = 40, h = 8;
    Pixels src(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = &src[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = 250, p[1] = 250, p[2] = 250, p[3] = 255;
        }
    Pixels out = shrink(src, w, h, 31, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 31; ++x) {
            const std::uint8_t* p = &out[(static_cast<size_t>(y) * 31 + x) * 4];
            if (p[3] == 0) {
                EXPECT_GE(x, 15);
                continue;
            }
            EXPECT_LE(x, 15);
            EXPECT_EQ(p[0], 250) << x;
            EXPECT_EQ(p[3] == 255, x < 15) << x;
        }
}

}  // namespace
}  // namespace pc
