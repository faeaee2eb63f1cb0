#pragma once
#include <string>
#include <string_view>

#include "platform/common/Image.h"
#include "platform/common/ImageCodecError.h"

namespace pc {

// JPEG writing (libjpeg-turbo) for saved pictures; a small decoder for checking them.
class JpegCodec {
  public:
    // Encodes the picture's colour (alpha is dropped: composite onto an opaque picture first).
    static std::string encode(const Image& image, int quality);
    // Decodes a JPEG to RGBA with opaque alpha; throws ImageCodecError.
    static Image decode(std::string_view jpeg);
};

}  // namespace pc
