#pragma once
#include <string>
#include <string_view>

#include "platform/common/Image.h"

namespace pc {

// Our own PNG reader for builds without libpng: 8-bit grey, grey-alpha, RGB, RGBA and
// palette pictures, not interlaced, to RGBA. Throws ImageCodecError on anything else or on
// damaged data (header checks as PngCodec::readHeader).
Image readPng(std::string_view png);

// Writes RGBA as a PNG with uncompressed (stored) deflate blocks.
std::string writePng(const Image& image);

}  // namespace pc
