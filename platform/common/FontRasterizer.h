#pragma once
#include <functional>
#include <string>

#include "engine/geom/Geometry.h"

namespace pc {

// Renders UTF-8 text with one TrueType font (FreeType), upright, for the software renderer.
class FontRasterizer {
  public:
    // An unreadable font makes every call a no-op.
    explicit FontRasterizer(const std::string& path);
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    bool ok() const { return face_ != nullptr; }
    // Advance width of the text in pixels at `pixelSize`.
    double measure(const std::string& text, int pixelSize);
    // Calls plot(x, y, coverage 0..1) for each covered pixel; `topLeft` is the line's top-left.
    void draw(const std::string& text, int pixelSize, Point topLeft,
              const std::function<void(int, int, double)>& plot);

  private:
    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
};

}  // namespace pc
