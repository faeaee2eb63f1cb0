#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/common/Image.h"
#include "platform/common/ImageCodecError.h"

namespace pc {

// PNG reading and writing (libpng), always as 8-bit RGBA.
class PngCodec {
  public:
    struct Header {
        int width = 0;
        int height = 0;
    };
    // Checks the signature and IHDR chunk (with its crc) without decoding; throws ImageCodecError.
    static Header readHeader(std::string_view png);
    // Decodes any PNG to RGBA; throws ImageCodecError on a damaged or oversized picture.
    static Image decode(std::string_view png);
    // Encodes RGBA as a PNG.
    static std::string encode(const Image& image);
};

}  // namespace pc
