/*
 * Converts between RGBA pictures and JPEG bytes through libjpeg. The C calls sit in two helpers
 * that report failure as false plus a message, and the public methods turn that into
 * ImageCodecError. Buffers that cross this border come from malloc, and the public methods release
 * them with free.
 */
#include "platform/common/JpegCodec.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pc {

namespace {

// libjpeg reports errors by calling error_exit; we jump back out of the C code before any
// C++ object with a destructor is involved.
struct ErrorJump {
    // Must stay the first member: onError gets a pointer to mgr and casts it back to the whole
    // ErrorJump.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg requires that error_exit does not return. The text is saved before the jump, as the
// helpers destroy the codec object afterwards.
void onError(j_common_ptr info) {
    auto* e = reinterpret_cast<ErrorJump*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Replaces the library's message output, so warnings about damaged data print nothing and decoding
// carries on.
void silence(j_common_ptr, int) {}

// Compresses straight from RGBA rows (the encoder skips the fourth byte itself); returns
// false with err->message filled on failure; *out is malloc'ed by libjpeg.
bool compress(const unsigned char* rgba, int w, int h, int quality, unsigned char** out,
              unsigned long* size, ErrorJump* err) {
    jpeg_compress_struct c;
    c.err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = onError;
    // setjmp returns 0 when first called and 1 when onError jumps back here. It has to come before
    // the first library call that can fail.
    if (setjmp(err->jump)) {
        jpeg_destroy_compress(&c);
        return false;
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, out, size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 4;
    // The colour space must be set before jpeg_set_defaults, which derives the file's colour space
    // and components from it.
    c.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    // This follows jpeg_set_defaults because that call sets the sampling factors itself.
    if (quality >= 90) {
        // No chroma subsampling at high quality: saved pictures keep crisp coloured outlines.
        for (int i = 0; i < c.num_components; ++i)
            c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        // Rows go in batches of up to 16, as pointers into the caller's picture: a height of 20
        // gives 16 and then 4. The loop relies on next_scanline, which libjpeg moves on by the
        // rows it has taken.
        JSAMPROW rows[16];
        JDIMENSION n = 0;
        for (; n < 16 && c.next_scanline + n < c.image_height; ++n)
            rows[n] =
                const_cast<unsigned char*>(rgba + static_cast<size_t>(c.next_scanline + n) * w * 4);
        jpeg_write_scanlines(&c, rows, n);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return true;
}

// Decodes into a malloc'ed RGB buffer; false with err->message on failure.
bool decompress(const unsigned char* data, size_t size, unsigned char** rgb, int* w, int* h,
                ErrorJump* err) {
    jpeg_decompress_struct d;
    d.err = jpeg_std_error(&err->mgr);
    err->mgr.error_exit = onError;
    err->mgr.emit_message = silence;
    *rgb = nullptr;
    // The buffer is held through the caller's pointer and not in a local variable, whose value
    // could be lost in the jump, so a failure halfway can still free it.
    if (setjmp(err->jump)) {
        std::free(*rgb);
        *rgb = nullptr;
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_RGB;
    // Checked after the header but before any pixel memory is allocated. The limit is on area, in
    // 64-bit arithmetic: 16384 x 4096 equals it and still passes.
    if (static_cast<unsigned long long>(d.image_width) * d.image_height > 8192ull * 8192ull) {
        std::strcpy(err->message, "JPEG too large");
        jpeg_destroy_decompress(&d);
        return false;
    }
    jpeg_start_decompress(&d);
    *w = static_cast<int>(d.output_width);
    *h = static_cast<int>(d.output_height);
    *rgb = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(*w) * *h * 3));
    if (!*rgb) {
        std::strcpy(err->message, "out of memory");
        jpeg_destroy_decompress(&d);
        return false;
    }
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = *rgb + static_cast<size_t>(d.output_scanline) * *w * 3;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return true;
}

}  // namespace

std::string JpegCodec::encode(const Image& image, int quality) {
    // The size check keeps the row pointers in compress within the buffer.
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw ImageCodecError("cannot encode an empty or inconsistent picture");
    unsigned char* out = nullptr;
    unsigned long size = 0;
    ErrorJump err{};
    bool ok = compress(image.rgba.data(), image.width, image.height,
                       quality < 1 ? 1 : (quality > 100 ? 100 : quality), &out, &size, &err);
    std::string bytes;
    if (ok) bytes.assign(reinterpret_cast<char*>(out), size);
    // Freed before the throw, so both outcomes release the buffer; free accepts null if nothing
    // was allocated.
    std::free(out);
    if (!ok) throw ImageCodecError(std::string("JPEG encoding failed: ") + err.message);
    return bytes;
}

// Empty input makes libjpeg raise an error, so it ends in the same exception as damaged data.
Image JpegCodec::decode(std::string_view jpeg) {
    unsigned char* rgb = nullptr;
    int w = 0, h = 0;
    ErrorJump err{};
    if (!decompress(reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size(), &rgb, &w, &h,
                    &err))
        throw ImageCodecError(std::string("bad JPEG: ") + err.message);
    // Filled with opaque black because the loop copies only three bytes per pixel, which leaves
    // alpha at 255. Pixel 2 goes from offset 6 to offset 8.
    Image out(w, h, 0x000000ff);
    for (size_t i = 0, j = 0; j < static_cast<size_t>(w) * h * 3; i += 4, j += 3)
        std::memcpy(&out.rgba[i], rgb + j, 3);
    std::free(rgb);
    return out;
}

}  // namespace pc
