#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/geom/Geometry.h"
#include "platform/common/Image.h"

namespace pc {

// A fault in an SVG file; line() is the SVG's own line when the parser gave one, else 0.
class SvgError : public std::runtime_error {
  public:
    SvgError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

  private:
    int line_;
};

// One SVG document (librsvg), rendered with cairo at chosen scales.
class SvgRasterizer {
  public:
    // Parses the SVG text; throws SvgError. `opaque` renders every shape at full opacity
    // (for hit areas, whose shape counts whatever its opacity).
    explicit SvgRasterizer(const std::string& svgText, bool opaque = false);
    ~SvgRasterizer();
    SvgRasterizer(const SvgRasterizer&) = delete;
    SvgRasterizer& operator=(const SvgRasterizer&) = delete;

    // The document's viewBox in user units (its width and height at origin 0 without one).
    Rect viewBox() const { return viewBox_; }
    bool hasElement(const std::string& id) const;
    // Ink extents of the element `id` in the document's user units, rounded outward to whole
    // units; throws SvgError when it has no ink.
    Rect elementBounds(const std::string& id) const;
    // Renders the document (id empty) or one element so that user point (bounds.x, bounds.y)
    // lands on pixel (0, 0), at `scale` pixels per unit; straight-alpha RGBA of
    // ceil(bounds.w * scale) x ceil(bounds.h * scale).
    Image render(const std::string& id, const Rect& bounds, int scale) const;
    // Pixel size of a drawing of `bounds` at `scale`.
    static int pixels(double units, int scale);

  private:
    void* handle_ = nullptr;  // RsvgHandle
    // The same document under a viewBox grown far beyond the original on every side: librsvg
    // clips what it draws through a layer (group opacity) to the viewport, so an element is
    // drawn from this one to keep its ink beyond the original viewBox.
    void* wideHandle_ = nullptr;
    Rect viewBox_;
    Rect wideViewBox_;
};

}  // namespace pc
