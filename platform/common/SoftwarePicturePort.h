#pragma once
#include "engine/ports/PicturePort.h"

namespace pc {

class AtlasRegistry;

// Off-screen pictures drawn by the software renderer and encoded with libjpeg-turbo.
class SoftwarePicturePort : public PicturePort {
  public:
    explicit SoftwarePicturePort(const AtlasRegistry& atlases) : atlases_(atlases) {}
    std::vector<std::uint8_t> drawJpeg(const DisplayObject& element, int width, int height,
                                       std::uint32_t backgroundRgb, int quality) override;

  private:
    const AtlasRegistry& atlases_;
};

}  // namespace pc
