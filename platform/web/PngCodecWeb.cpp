// PngCodec for the browser build, which has no libpng: our own reader and writer.
#include <cstring>

#include "platform/common/PngCodec.h"
#include "platform/web/PngReader.h"

namespace pc {

Image PngCodec::decode(std::string_view png) {
    return readPng(png);
}

std::string PngCodec::encode(const Image& image) {
    return writePng(image);
}

}  // namespace pc
