/*
 * Holds the web platform's own inflate and PNG code against zlib and libpng. Streams and pictures
 * made by one side are read by the other and must match byte for byte, on generated data as well
 * as on the atlas pages of the built packages. Damaged input has to end in an exception and not in
 * partial output.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>

#include "engine/util/Random.h"
#include "platform/common/PackageLoader.h"
#include "platform/common/PngCodec.h"
#include "platform/web/Inflate.h"
#include "platform/web/PngReader.h"

namespace pc {
namespace {

// compressBound gives the worst case size. compress2 then overwrites size with the length really
// used, and the string is cut to that.
std::string compressed(const std::string& data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                        reinterpret_cast<const Bytef*>(data.data()),
                        static_cast<uLong>(data.size()), level),
              Z_OK);
    out.resize(size);
    return out;
}

// Text with repeats (long matches, far distances) and noise (literals).
std::string sample(std::size_t n) {
    // The fixed seed makes the text repeatable. The last phrase may carry it past n, so callers
    // work with data.size().
    Random r(7);
    std::string s;
    while (s.size() < n) {
        if (r.uniform() < 0.5)
            s += "the lion cub plays with the yarn; ";
        else
            s += static_cast<char>(r.between(0, 255));
    }
    return s;
}

TEST(Inflate, ReadsStoredFixedAndDynamicBlocks) {
    // A stored block holds at most 65535 bytes, so level 0 needs several blocks from 70000 on.
    // Size 0 covers a stream with no data.
    for (std::size_t n : {0u, 1u, 300u, 70000u, 400000u}) {
        std::string data = sample(n);
        for (int level : {0, 1, 6, 9}) {
            SCOPED_TRACE("size " + std::to_string(n) + " level " + std::to_string(level));
            EXPECT_EQ(inflateZlib(compressed(data, level), data.size()), data);
        }
        EXPECT_EQ(inflateZlib(storeZlib(data), data.size()), data);
    }
}

TEST(Inflate, RefusesDamagedStreamsAndOutputPastTheLimit) {
    std::string good = compressed(sample(5000), 9);
    std::string badHeader = good, badSum = good, cut = good.substr(0, good.size() / 2);
    // The low four bits of the first byte name the method: 0x78 says 8, deflate, and 0x79 says 9.
    badHeader[0] = 0x79;
    // The stream ends with the Adler-32 checksum of the data, so this leaves the compressed blocks
    // intact.
    badSum[badSum.size() - 1] ^= 1;
    for (const std::string& bad : {badHeader, badSum, cut, std::string("\x78\x9c", 2)})
        EXPECT_THROW(inflateZlib(bad, 5000), std::runtime_error);
    // The data has at least 5000 bytes, so even an intact stream must run into this limit.
    EXPECT_THROW(inflateZlib(good, 4999), std::runtime_error);
}

// The reader gives exactly libpng's pixels for every atlas page the app ships.
TEST(PngReader, MatchesLibpngOnEveryAtlasPage) {
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PETCARE_PACKAGE_DIR)) {
        if (entry.path().extension() != ".pkg") continue;
        auto pkg = PackageLoader::loadPath(entry.path().string());
        for (size_t s = 0; s < pkg->scales().size(); ++s)
            for (size_t p = 0; p < pkg->pageCount(s); ++p) {
                SCOPED_TRACE(entry.path().filename().string() + " scale " + std::to_string(s) +
                             " page " + std::to_string(p));
                std::string png = pkg->file().entry(pkg->pageInfo(s, p)->entry);
                Image mine = readPng(png), theirs = PngCodec::decode(png);
                ASSERT_EQ(mine.width, theirs.width);
                ASSERT_EQ(mine.height, theirs.height);
                ASSERT_TRUE(mine.rgba == theirs.rgba);
                ++pages;
            }
    }
    // With no packages the loops above check nothing, so the count keeps an empty folder from
    // passing.
    EXPECT_GT(pages, 0) << "no packages in " << PETCARE_PACKAGE_DIR;
}

TEST(PngReader, WritesWhatLibpngReadsAndReadsWhatLibpngWrites) {
    Image img(37, 23);
    Random r(3);
    for (auto& byte : img.rgba) byte = static_cast<std::uint8_t>(r.between(0, 255));
    // Only alpha is cleared. The colours stay random and must survive, since the whole buffer is
    // compared.
    for (int x = 0; x < 37; ++x) img.pixel(x, 5)[3] = 0;  // a clear row among noise
    // Each codec reads the other's output first, so an error shared by writePng and readPng cannot
    // cancel itself out.
    EXPECT_TRUE(PngCodec::decode(writePng(img)).rgba == img.rgba);
    EXPECT_TRUE(readPng(PngCodec::encode(img)).rgba == img.rgba);
    EXPECT_TRUE(readPng(writePng(img)).rgba == img.rgba);
}

TEST(PngReader, RefusesDamagedPictures) {
    Image img(16, 16, 0x336699ff);
    std::string png = PngCodec::encode(img);
    // Drops the 12 byte IEND chunk and the 18 bytes before it.
    std::string cut = png.substr(0, png.size() - 30);
    // 33 bytes are the 8 byte signature and the 25 byte IHDR chunk.
    std::string noData = png.substr(0, 33) + png.substr(png.size() - 12);  // IHDR, IEND
    std::string interlaced = PngCodec::encode(img);
    // IHDR's 13 data bytes lie at 16 to 28, and the last of them is the interlace method.
    interlaced[28] = 1;  // (its header checksum then fails too)
    for (const std::string& bad : {cut, noData, interlaced, std::string("not a png")})
        EXPECT_THROW(readPng(bad), ImageCodecError);
}

}  // namespace
}  // namespace pc
