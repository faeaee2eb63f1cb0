#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/library/Library.h"

using namespace pc;

namespace {

// A mask built from bytes answers every pixel as the bytes do, at word edges (63, 64, 65
// pixels in), on the last pixel and outside on every side.
TEST(AlphaMask, AnswersAsTheBytesItCameFrom) {
    struct Size {
        int w, h;
    };
    for (Size s : {Size{1, 1}, Size{63, 1}, Size{64, 2}, Size{65, 3}, Size{7, 19}, Size{130, 5}}) {
        std::vector<std::uint8_t> bytes(static_cast<size_t>(s.w) * s.h);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 3) % 5 == 0 ? (i % 2 ? 1 : 255) : 0);
        bytes.back() = 1;
        AlphaMask m = AlphaMask::fromBytes(s.w, s.h, bytes.data());
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // The same bytes in pieces that start and end off the words, some past the end.
        for (size_t piece : {size_t{5}, size_t{64}, size_t{70}}) {
            AlphaMask p(s.w, s.h);
            for (size_t at = 0; at < bytes.size(); at += piece)
                p.addBytes(at, bytes.data() + at, std::min(piece, bytes.size() - at));
            p.addBytes(bytes.size(), bytes.data(), 1);
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    ASSERT_EQ(p.test(x, y), m.test(x, y)) << "pieces of " << piece;
        }
        EXPECT_EQ(m.width(), s.w);
        EXPECT_EQ(m.height(), s.h);
        for (int y = -1; y <= s.h; ++y)
            for (int x = -1; x <= s.w; ++x) {
                bool inside = x >= 0 && y >= 0 && x < s.w && y < s.h;
                bool want = inside && bytes[static_cast<size_t>(y) * s.w + x] != 0;
                ASSERT_EQ(m.test(x, y), want) << x << "," << y;
            }
        EXPECT_LE(m.storageBytes(), bytes.size() / 8 + 8);
    }
}

TEST(AlphaMask, SetChangesOnePixelAndIgnoresOutside) {
    AlphaMask m(65, 2);
    m.set(64, 0, true);
    m.set(0, 1, true);
    m.set(65, 0, true);  // outside: no effect, no write past the bits
    m.set(-1, 0, true);
    EXPECT_TRUE(m.test(64, 0));
    EXPECT_TRUE(m.test(0, 1));
    EXPECT_FALSE(m.test(63, 0));
    EXPECT_FALSE(m.test(0, 0));
    m.set(64, 0, false);
    EXPECT_FALSE(m.test(64, 0));
    AlphaMask none(0, 5);
    EXPECT_EQ(none.width(), 0);
    EXPECT_FALSE(none.test(0, 0));
}

}  // namespace
