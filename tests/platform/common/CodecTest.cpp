/*
 * Checks the JPEG and PNG codecs by encoding an image and decoding it again. JPEG is lossy, so
 * colours are compared within 3 steps, while PNG must return identical bytes. Unreadable data and
 * an empty image must raise ImageCodecError.
 */
#include <gtest/gtest.h>

#include "platform/common/JpegCodec.h"
#include "platform/common/PngCodec.h"

using namespace pc;

TEST(Codecs, JpegAtQuality100KeepsSizeAndColours) {
    Image img(800, 480, 0xffffffff);
    for (int y = 100; y < 200; ++y)
        for (int x = 300; x < 500; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            p[0] = 0x3a, p[1] = 0x26, p[2] = 0x18;
        }
    std::string jpeg = JpegCodec::encode(img, 100);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xff);
    EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xd8);
    Image back = JpegCodec::decode(jpeg);
    ASSERT_EQ(back.width, 800);
    ASSERT_EQ(back.height, 480);
    // One point in the white corner, one inside the coloured block and the very last pixel, all
    // well away from the block's edges, where JPEG smears colours.
    for (auto [x, y] : {std::pair{10, 10}, {400, 150}, {799, 479}})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(back.pixel(x, y)[c], img.pixel(x, y)[c], 3) << x << "," << y;
}

TEST(Codecs, PngRoundTripIsExactAndJunkIsRefused) {
    Image img(3, 2);
    // The 24 bytes run from 0 to 253 without a repeat, so a swapped channel or row would show.
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<std::uint8_t>(i * 11);
    Image back = PngCodec::decode(PngCodec::encode(img));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.rgba, img.rgba);
    EXPECT_THROW(PngCodec::decode("junk"), ImageCodecError);
    EXPECT_THROW(JpegCodec::decode("\xff\xd8 junk"), ImageCodecError);
    EXPECT_THROW(JpegCodec::encode(Image{}, 100), ImageCodecError);
}
