// The PNG header check both PNG codecs share (libpng's on the desktop, our own in the browser):
// signature, IHDR chunk, its checksum and a size within bounds, before any pixel is read.
#include <zlib.h>

#include <cstring>

#include "platform/common/PngCodec.h"

namespace pc {

namespace {

// Larger pages than this are refused before any allocation (a hostile header could ask for more).
constexpr std::uint64_t kMaxPixels = 8192ull * 8192ull;

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

}  // namespace

PngCodec::Header PngCodec::readHeader(std::string_view png) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 33 || std::memcmp(png.data(), sig, 8) != 0) throw ImageCodecError("not a PNG");
    auto* p = reinterpret_cast<const unsigned char*>(png.data());
    if (be32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0)
        throw ImageCodecError("PNG has no IHDR chunk");
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, p + 12, 17));
    if (crc != be32(p + 29)) throw ImageCodecError("PNG header fails its checksum");
    std::uint32_t w = be32(p + 16), h = be32(p + 20);
    if (w == 0 || h == 0 || std::uint64_t(w) * h > kMaxPixels)
        throw ImageCodecError("PNG has a bad size");
    return {static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace pc
