// JpegCodec for the browser build, which has no libjpeg: the canvas encodes.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "platform/common/JpegCodec.h"

namespace pc {

namespace {

// Returns a malloc'd block: the length (int32), then the JPEG bytes; null on failure.
EM_JS(void*, pc_encode_jpeg, (const unsigned char* rgba, int w, int h, int quality), {
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d');
    const img = ctx.createImageData(w, h);
    img.data.set(HEAPU8.subarray(rgba, rgba + w * h * 4));
    for (let i = 3; i < img.data.length; i += 4) img.data[i] = 255;
    ctx.putImageData(img, 0, 0);
    const url = canvas.toDataURL('image/jpeg', quality / 100);
    const comma = url.indexOf(',');
    if (!url.startsWith('data:image/jpeg') || comma < 0) return 0;
    const bin = atob(url.substring(comma + 1));
    const out = _malloc(4 + bin.length);
    HEAP32[out >> 2] = bin.length;
    for (let i = 0; i < bin.length; ++i) HEAPU8[out + 4 + i] = bin.charCodeAt(i);
    return out;
});

}  // namespace

// The canvas side copies width * height * 4 bytes straight from this buffer, so the size must
// match the dimensions before the pointer is handed over. Source alpha is not kept: the script
// sets it to 255 before encoding.
std::string JpegCodec::encode(const Image& image, int quality) {
    if (image.empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        throw ImageCodecError("cannot encode an empty or inconsistent picture");
    auto* block = static_cast<unsigned char*>(
        pc_encode_jpeg(image.rgba.data(), image.width, image.height, std::clamp(quality, 1, 100)));
    // Null also covers a canvas that answers with another picture type, since the script checks
    // the data URL's prefix.
    if (!block) throw ImageCodecError("JPEG encoding failed");
    std::int32_t n = *reinterpret_cast<const std::int32_t*>(block);
    // JPEG bytes may contain zeros, so the length comes from the four-byte prefix and not from a
    // terminator.
    std::string out(reinterpret_cast<const char*>(block) + 4, static_cast<std::size_t>(n));
    // The script took the block from this module's heap with malloc; it is released only after the
    // bytes are copied.
    std::free(block);
    return out;
}

Image JpegCodec::decode(std::string_view) {
    throw ImageCodecError("JPEG decoding is not part of the browser build");
}

}  // namespace pc
