#pragma once
#include <cstdint>
#include <vector>

namespace pc {

class DisplayObject;

// Draws elements into off-screen pictures and encodes them.
class PicturePort {
  public:
    virtual ~PicturePort() = default;
    // Draws `element` in its own coordinates (its origin on the picture's top-left corner;
    // its own position, scale and rotation and its parents' ignored) into a width x height
    // picture filled with opaque `backgroundRgb`, and returns it as a JPEG of `quality`.
    virtual std::vector<std::uint8_t> drawJpeg(const DisplayObject& element, int width, int height,
                                               std::uint32_t backgroundRgb, int quality) = 0;
};

}  // namespace pc
