#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// Text drawn by the browser's canvas in the page's bundled font (bold), as coverage.
struct TextCoverage {
    int width = 0, height = 0;
    int ascent = 0;                   // baseline, in rows from the top
    std::vector<std::uint8_t> alpha;  // width * height, 0..255
};

// Advance width of `text` in pixels at `pixelSize`.
double measureText(const std::string& text, int pixelSize);
// The coverage of `text` set at `pixelSize`, its top-left at (0, 0); empty for empty text.
TextCoverage rasterizeText(const std::string& text, int pixelSize);

}  // namespace pc
