#include "platform/common/SoftwarePicturePort.h"

#include "engine/display/DisplayObject.h"
#include "engine/render/DrawListBuilder.h"
#include "platform/common/PictureSnapshot.h"
#include "platform/common/SoftwareRenderer.h"

namespace pc {

std::vector<std::uint8_t> SoftwarePicturePort::drawJpeg(const DisplayObject& element, int width,
                                                        int height, std::uint32_t rgb,
                                                        int quality) {
    DrawList list;
    buildDrawList(element, Affine{}, list);  // the element's own transform is ignored
    SoftwareRenderer renderer(atlases_);
    renderer.releasePagesAfterUse();  // a picture now and then: its pages need not stay
    std::string jpeg = PictureSnapshot::jpeg(renderer, list, width, height, quality, rgb);
    return {jpeg.begin(), jpeg.end()};
}

}  // namespace pc
