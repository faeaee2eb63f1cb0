#pragma once
#include <cstdint>
#include <vector>

namespace pc {

// An RGBA picture, 8 bits a channel, straight (not premultiplied) alpha, rows top first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4

    Image() = default;
    // A picture of the given size filled with one colour (0xRRGGBBAA).
    Image(int w, int h, std::uint32_t fill = 0)
        : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = fill >> 24;
            rgba[i + 1] = (fill >> 16) & 255;
            rgba[i + 2] = (fill >> 8) & 255;
            rgba[i + 3] = fill & 255;
        }
    }
    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const std::uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

}  // namespace pc
