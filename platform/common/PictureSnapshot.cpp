#include "platform/common/PictureSnapshot.h"

#include "platform/common/JpegCodec.h"

namespace pc {

Image PictureSnapshot::render(SoftwareRenderer& renderer, const DrawList& list, int width, int height) {
    Image img(width, height, 0xffffffff);
    renderer.render(list, img);
    // Source-over onto opaque white stays opaque; keep it exact for the encoder anyway.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

std::string PictureSnapshot::jpeg(SoftwareRenderer& renderer, const DrawList& list, int width, int height,
                                  int quality) {
    return JpegCodec::encode(render(renderer, list, width, height), quality);
}

}  // namespace pc
