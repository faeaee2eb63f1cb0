#include "platform/common/PictureSnapshot.h"

#include "platform/common/JpegCodec.h"

namespace pc {

Image PictureSnapshot::render(SoftwareRenderer& renderer, const DrawList& list, int width,
                              int height, std::uint32_t backgroundRgb) {
    Image img(width, height, ((backgroundRgb & 0xffffff) << 8) | 0xff);
    renderer.render(list, img);
    // Source-over onto opaque white stays opaque; keep it exact for the encoder anyway.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

std::string PictureSnapshot::jpeg(SoftwareRenderer& renderer, const DrawList& list, int width,
                                  int height, int quality, std::uint32_t backgroundRgb) {
    return JpegCodec::encode(render(renderer, list, width, height, backgroundRgb), quality);
}

}  // namespace pc
