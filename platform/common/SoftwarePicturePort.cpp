#include "platform/common/SoftwarePicturePort.h"

#include "engine/display/DisplayObject.h"
#include "engine/render/DrawListBuilder.h"
#include "platform/common/JpegCodec.h"
#include "platform/common/SoftwareRenderer.h"

namespace pc {

std::vector<std::uint8_t> SoftwarePicturePort::drawJpeg(const DisplayObject& element, int width, int height,
                                                        std::uint32_t rgb, int quality) {
    DrawList list;
    buildDrawList(element, Affine{}, list);  // the element's own transform is ignored
    Image image(width, height, (rgb << 8) | 0xff);
    SoftwareRenderer renderer(atlases_);
    renderer.render(list, image);
    // Blending over an opaque picture keeps it opaque; force it so the JPEG has no alpha doubt.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    std::string jpeg = JpegCodec::encode(image, quality);
    return {jpeg.begin(), jpeg.end()};
}

}  // namespace pc
