/*
 * Turns UTF-8 text into code points and uses FreeType to add up their advances or to plot their
 * pixels. measure and draw both set the pixel size on the shared face, so neither relies on an
 * earlier call.
 */
#include "platform/common/FontRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <vector>

namespace pc {

namespace {

std::vector<char32_t> decodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length. For C3 A9, n is 2, the mask 0x1f leaves 3, and
        // (3 << 6) | 0x29 gives U+00E9.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end yields U+FFFD and skips one byte, so
        // the loop always advances.
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

FontRasterizer::FontRasterizer(const std::string& path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib)) return;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face)) {
        FT_Done_FreeType(lib);
        return;
    }
    // Both handles are stored only after full success, so a non-null face_ implies a live
    // library_.
    library_ = lib;
    face_ = face;
}

FontRasterizer::~FontRasterizer() {
    // The face goes first, because closing the library also frees its faces.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

double FontRasterizer::measure(const std::string& text, int pixelSize) {
    if (!face_) return 0;
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // FreeType gives advances in 1/64 pixel, so 640 adds 10. Characters that fail to load add
    // nothing.
    double w = 0;
    for (char32_t cp : decodeUtf8(text))
        if (!FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) w += face->glyph->advance.x / 64.0;
    return w;
}

void FontRasterizer::draw(const std::string& text, int pixelSize, Point topLeft,
                          const std::function<void(int, int, double)>& plot) {
    if (!face_) return;
    FT_Face face = static_cast<FT_Face>(face_);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    // The pen keeps its fraction and is rounded only for each glyph, so rounding errors do not add
    // up along the line.
    double pen = topLeft.x;
    int baseline = static_cast<int>(std::lround(topLeft.y + face->size->metrics.ascender / 64.0));
    for (char32_t cp : decodeUtf8(text)) {
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
        FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        int gx = static_cast<int>(std::lround(pen)) + g->bitmap_left, gy = baseline - g->bitmap_top;
        // Glyphs in other pixel modes are not drawn but still move the pen.
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY)
            for (unsigned r = 0; r < bm.rows; ++r)
                for (unsigned c = 0; c < bm.width; ++c) {
                    unsigned char v = bm.buffer[r * bm.pitch + c];
                    if (v) plot(gx + static_cast<int>(c), gy + static_cast<int>(r), v / 255.0);
                }
        pen += g->advance.x / 64.0;
    }
}

}  // namespace pc
