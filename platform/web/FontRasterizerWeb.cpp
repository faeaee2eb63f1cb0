// FontRasterizer for the browser build, which has no FreeType: the canvas sets the text.
#include "platform/common/FontRasterizer.h"
#include "platform/web/TextRaster.h"

namespace pc {

FontRasterizer::FontRasterizer(const std::string& path) {
    if (!path.empty()) face_ = this;  // the page's font stands in for the file
}

FontRasterizer::~FontRasterizer() {
    face_ = nullptr;  // the page's font is not ours to close, and no library was opened
    library_ = nullptr;
}

double FontRasterizer::measure(const std::string& text, int pixelSize) {
    return face_ ? measureText(text, pixelSize) : 0;
}

void FontRasterizer::draw(const std::string& text, int pixelSize, Point topLeft,
                          const std::function<void(int, int, double)>& plot) {
    if (!face_) return;
    TextCoverage t = rasterizeText(text, pixelSize);
    int x0 = static_cast<int>(std::lround(topLeft.x)),
        y0 = static_cast<int>(std::lround(topLeft.y));
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x)
            if (std::uint8_t v = t.alpha[static_cast<std::size_t>(y) * t.width + x])
                plot(x0 + x, y0 + y, v / 255.0);
}

}  // namespace pc
