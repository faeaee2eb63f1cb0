/*
 * Turns PNG bytes into RGBA pictures and back without libpng. Reading walks the chunks, gathers
 * the compressed data, palette and transparency, inflates the pixel data to an exactly known size,
 * undoes the row filters in place and then widens each pixel to four bytes. Writing goes the other
 * way with unfiltered RGBA rows in stored blocks. Both directions share the row layout of one
 * filter byte followed by the pixel bytes, hence the recurring stride + 1.
 */
#include "platform/web/PngReader.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/common/PngCodec.h"
#include "platform/web/Inflate.h"
#include "platform/web/compat/zlib.h"

namespace pc {

namespace {

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}

void putBe32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 255));
}

// The length field counts the data alone, while the checksum covers type and data together, which
// is why both are joined in one buffer first. `type` must point to at least four characters.
void putChunk(std::string& out, const char* type, std::string_view data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body.append(data);
    out.append(body);
    putBe32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                  static_cast<uInt>(body.size()))));
}

// Picks whichever of left, up and upper-left is nearest to a + b - c. The order of the tests
// settles ties: left wins, then up. With a = 10, b = 20, c = 15 the estimate is 15, the distances
// are 5, 5 and 0, and 15 is returned.
int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; `bpp` bytes a pixel.
void unfilter(std::string& raw, int width, int height, int bpp) {
    const std::size_t stride = static_cast<std::size_t>(width) * bpp;
    const auto b = static_cast<std::size_t>(bpp);
    auto* data = reinterpret_cast<unsigned char*>(raw.data());
    // Rows must go top to bottom, because filters 2 to 4 read the row above in its already
    // restored form.
    for (int y = 0; y < height; ++y) {
        unsigned char* row = data + y * (stride + 1);
        unsigned char* cur = row + 1;
        const unsigned char* prev = y > 0 ? data + (y - 1) * (stride + 1) + 1 : nullptr;
        switch (row[0]) {
            case 0:
                break;
            case 1:
                // The first pixel has no left neighbour and stays as it is. Sums wrap modulo 256,
                // as PNG filtering requires.
                for (std::size_t i = b; i < stride; ++i) cur[i] += cur[i - b];
                break;
            case 2:
                if (prev)
                    for (std::size_t i = 0; i < stride; ++i) cur[i] += prev[i];
                break;
            case 3:
                for (std::size_t i = 0; i < stride; ++i) {
                    int a = i >= b ? cur[i - b] : 0, up = prev ? prev[i] : 0;
                    // The sum is taken as int, so 255 + 255 halves to 255 instead of wrapping
                    // before the division.
                    cur[i] = static_cast<unsigned char>(cur[i] + (a + up) / 2);
                }
                break;
            case 4:
                for (std::size_t i = 0; i < stride; ++i) {
                    int a = i >= b ? cur[i - b] : 0, up = prev ? prev[i] : 0;
                    int c = prev && i >= b ? prev[i - b] : 0;
                    cur[i] = static_cast<unsigned char>(cur[i] + paeth(a, up, c));
                }
                break;
            default:
                throw ImageCodecError("bad PNG: unknown row filter");
        }
    }
}

}  // namespace

Image readPng(std::string_view png) {
    PngCodec::Header hdr = PngCodec::readHeader(png);
    auto* p = reinterpret_cast<const unsigned char*>(png.data());
    // Fixed offsets into IHDR, whose data starts at byte 16: width, height, then depth at 24,
    // colour type at 25 and interlace at 28.
    int depth = p[24], colour = p[25], interlace = p[28];
    // A palette picture stores one index byte a pixel. Unsupported colour types also fall through
    // to 4 here, but the next check rejects them before the count is used.
    int channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : 4;
    if (depth != 8 || interlace != 0 || colour == 1 || colour > 6 || colour == 5)
        throw ImageCodecError("bad PNG: only 8-bit, non-interlaced pictures are read here");
    std::string idat, palette, trns;
    // Twelve bytes is the smallest chunk: length, type and checksum around empty data. The loop
    // condition also keeps the subtraction below from wrapping.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t len = be32(p + at);
        if (len > png.size() - at - 12) throw ImageCodecError("bad PNG: chunk runs past the end");
        std::string_view type = png.substr(at + 4, 4);
        std::string_view data = png.substr(at + 8, len);
        // One zlib stream may be split over several IDAT chunks, so their data is joined before
        // inflating.
        if (type == "IDAT") idat.append(data);
        if (type == "PLTE") palette.assign(data);
        if (type == "tRNS") trns.assign(data);
        at += 12 + len;
        if (type == "IEND") break;
    }
    if (colour == 3 && palette.empty()) throw ImageCodecError("bad PNG: palette missing");
    const std::size_t stride = static_cast<std::size_t>(hdr.width) * channels;
    // Each row adds its filter byte: an RGB picture of 3 by 2 has a stride of 9 and needs 20
    // bytes.
    const std::size_t want = (stride + 1) * hdr.height;
    std::string raw;
    try {
        raw = inflateZlib(idat, want);
    } catch (const std::runtime_error& e) {
        throw ImageCodecError(std::string("bad PNG: ") + e.what());
    }
    // The limit stops output that is too long; this catches output that is too short, which
    // unfilter would read past.
    if (raw.size() != want) throw ImageCodecError("bad PNG: pixel data has the wrong size");
    unfilter(raw, hdr.width, hdr.height, channels);
    Image out(hdr.width, hdr.height);
    for (int y = 0; y < hdr.height; ++y) {
        auto* src = reinterpret_cast<const unsigned char*>(raw.data()) + y * (stride + 1) + 1;
        std::uint8_t* dst = out.pixel(0, y);
        if (colour == 6) {  // RGBA already: the atlas pages
            std::memcpy(dst, src, stride);
            continue;
        }
        for (int x = 0; x < hdr.width; ++x, dst += 4) {
            const unsigned char* s = src + static_cast<std::size_t>(x) * channels;
            switch (colour) {
                case 0:
                    dst[0] = dst[1] = dst[2] = s[0];
                    dst[3] = 255;
                    break;
                case 4:
                    dst[0] = dst[1] = dst[2] = s[0];
                    dst[3] = s[1];
                    break;
                case 2:
                    std::memcpy(dst, s, 3);
                    dst[3] = 255;
                    break;
                case 6:
                    std::memcpy(dst, s, 4);
                    break;
                default: {
                    std::size_t i = s[0];
                    // Tests the last byte of the entry: index 5 uses bytes 15 to 17, so the
                    // palette needs at least 18.
                    if (i * 3 + 2 >= palette.size())
                        throw ImageCodecError("bad PNG: palette index");
                    for (int k = 0; k < 3; ++k)
                        dst[k] = static_cast<std::uint8_t>(palette[i * 3 + k]);
                    // The transparency table may be shorter than the palette; entries beyond it
                    // are opaque.
                    dst[3] = i < trns.size() ? static_cast<std::uint8_t>(trns[i]) : 255;
                }
            }
        }
    }
    return out;
}

std::string writePng(const Image& image) {
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw ImageCodecError("cannot encode an empty or inconsistent picture");
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    putBe32(ihdr, static_cast<std::uint32_t>(image.width));
    putBe32(ihdr, static_cast<std::uint32_t>(image.height));
    // Depth 8, colour type 6 (RGBA), then zero for compression, filter method and interlace. The
    // explicit length keeps the zero bytes, which would otherwise end the string.
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    putChunk(out, "IHDR", ihdr);
    std::string rows;
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    rows.reserve((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Filter type 0 marks the row as unfiltered.
        rows.push_back('\0');
        rows.append(reinterpret_cast<const char*>(image.pixel(0, y)), stride);
    }
    putChunk(out, "IDAT", storeZlib(rows));
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace pc
