/*
 * Converts between PNG bytes and tightly packed RGBA pixels. Decoding checks the header first,
 * then uses libpng's simplified API; encoding goes through its row-based API, which appends to a
 * string. Failures of either library path reach the caller as ImageCodecError.
 */
#include "platform/common/PngCodec.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace pc {

Image PngCodec::decode(std::string_view png) {
    // Bounds the pixel count before the output buffer is allocated from the size the data claims.
    Header hdr = readHeader(png);
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size()))
        throw ImageCodecError(std::string("bad PNG: ") + img.message);
    if (static_cast<int>(img.width) != hdr.width || static_cast<int>(img.height) != hdr.height) {
        png_image_free(&img);
        throw ImageCodecError("bad PNG: inconsistent size");
    }
    // Must precede PNG_IMAGE_SIZE, which depends on the format: 2 x 3 pixels give 24 bytes here.
    // libpng converts other colour types to it while reading.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = hdr.width;
    out.height = hdr.height;
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string msg = img.message;
        png_image_free(&img);
        throw ImageCodecError("bad PNG: " + msg);
    }
    return out;
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t n) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// Given explicitly because with a null flush function libpng falls back to its default, which
// treats the io pointer as a FILE*.
void noFlush(png_structp) {}

// libpng reports errors by longjmp; this frame holds no C++ objects that need destroying.
bool writePng(const Image& image, png_bytep* rows, std::string* out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below jumps back here with a nonzero value, so this branch
    // cleans up for them too. info is set before setjmp and not changed afterwards, so it is still
    // valid then.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Flat-coloured art compresses as well without row filters, and decodes twice as fast.
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string PngCodec::encode(const Image& image) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw ImageCodecError("cannot encode an empty or inconsistent picture");
    std::vector<png_bytep> rows(image.height);
    // The rows point into the image, without a copy; the cast only satisfies libpng's non-const
    // row type.
    for (int y = 0; y < image.height; ++y) rows[y] = const_cast<png_bytep>(image.pixel(0, y));
    std::string out;
    if (!writePng(image, rows.data(), &out)) throw ImageCodecError("PNG encoding failed");
    return out;
}

}  // namespace pc
