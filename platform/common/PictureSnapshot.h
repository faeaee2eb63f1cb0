#pragma once
#include <cstdint>
#include <string>

#include "engine/render/DrawList.h"
#include "platform/common/Image.h"
#include "platform/common/SoftwareRenderer.h"

namespace pc {

// The saved picture: an element's draw list, built in the element's own coordinates (its
// origin at the top-left), drawn over an opaque background (0xRRGGBB, white by default);
// whatever falls outside is cut off.
class PictureSnapshot {
  public:
    static Image render(SoftwareRenderer& renderer, const DrawList& list, int width = 800,
                        int height = 480, std::uint32_t backgroundRgb = 0xffffff);
    // The same picture as a JPEG (quality 1..100).
    static std::string jpeg(SoftwareRenderer& renderer, const DrawList& list, int width = 800,
                            int height = 480, int quality = 100,
                            std::uint32_t backgroundRgb = 0xffffff);
};

}  // namespace pc
