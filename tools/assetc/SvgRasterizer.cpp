/*
 * Parses an SVG with librsvg and draws one element, or the whole document, through a cairo surface
 * into straight RGBA pixels. The constructor settles the viewBox, then parses the text again with
 * that box widened, so that ink outside the document's own box still lies within the viewport.
 * Measuring uses the first document; rendering an element uses the wide one if it parsed. Failures
 * reported by librsvg while loading, measuring or rendering are thrown as SvgError.
 */
#include "tools/assetc/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace pc {

namespace {

// librsvg passes on libxml2's messages: "... on line 4 column 1 of data: what went wrong".
SvgError toSvgError(GError* err) {
    // Takes ownership of err, which is freed once its message is copied; null gives a general
    // message.
    std::string msg = err ? err->message : "cannot parse SVG";
    if (err) g_error_free(err);
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    std::smatch m;
    int line = 0;
    if (std::regex_search(
            msg, m,
            std::regex(
                R"(^(.*?)Error domain \d+ code \d+ on line (\d+) column \d+ of data: (.*)$)"))) {
        line = std::stoi(m[2].str());
        msg = m[1].str() + m[3].str();
    }
    return SvgError(line, msg);
}

std::string ref(const std::string& id) {
    return "#" + id;
}

// The SVG text with its root element's viewBox replaced by (or given) `box`.
std::string withViewBox(const std::string& svgText, const Rect& box) {
    const std::string value = std::to_string(box.x) + " " + std::to_string(box.y) + " " +
                              std::to_string(box.w) + " " + std::to_string(box.h);
    std::smatch root;
    if (!std::regex_search(svgText, root, std::regex(R"(<svg\b[^>]*>)"))) return svgText;
    std::string tag = root.str();
    std::regex attr(R"(\bviewBox\s*=\s*("[^"]*"|'[^']*'))");
    // A root tag without the attribute gets it right after its first four characters, "<svg".
    if (std::regex_search(tag, attr))
        tag = std::regex_replace(tag, attr, "viewBox=\"" + value + "\"",
                                 std::regex_constants::format_first_only);
    else
        tag.insert(4, " viewBox=\"" + value + "\"");
    return svgText.substr(0, root.position()) + tag +
           svgText.substr(root.position() + root.length());
}

// How far the wide viewBox reaches beyond the document's on every side, in user units: as far
// as keeps its viewport within what cairo can address at the largest scale (2).
double wideMargin(const Rect& viewBox) {
    // A box 1000 units wide gets 5000 (7000, clamped); one of 8000 gets 3500, making 15000 units
    // or 30000 pixels at scale 2; from 15000 units on there is no margin.
    return std::clamp((15000 - std::max(viewBox.w, viewBox.h)) / 2, 0.0, 5000.0);
}

}  // namespace

int SvgRasterizer::pixels(double units, int scale) {
    // Rounds up to keep a partly covered pixel: 10.3 units at scale 2 give 21. The 1e-6 stops
    // rounding noise from adding a pixel, and the result is at least 1.
    return std::max(1, static_cast<int>(std::ceil(units * scale - 1e-6)));
}

SvgRasterizer::SvgRasterizer(const std::string& svgText, bool opaque) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()),
                                              svgText.size(), &err);
    if (!h) throw toSvgError(err);
    handle_ = h;
    if (opaque) {
        static const char css[] =
            "* { opacity: 1 !important; fill-opacity: 1 !important; stroke-opacity: 1 !important; "
            "}";
        if (!rsvg_handle_set_stylesheet(h, reinterpret_cast<const guint8*>(css), sizeof css - 1,
                                        &err)) {
            // The destructor does not run when a constructor throws, so the handle is released
            // here.
            g_object_unref(h);
            handle_ = nullptr;
            throw toSvgError(err);
        }
    }
    gboolean hasW, hasH, hasVb;
    RsvgLength w, hh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &w, &hasH, &hh, &hasVb, &vb);
    if (hasVb) {
        viewBox_ = {vb.x, vb.y, vb.width, vb.height};
    } else {
        double pw = 0, ph = 0;
        if (rsvg_handle_get_intrinsic_size_in_pixels(h, &pw, &ph)) viewBox_ = {0, 0, pw, ph};
    }
    if (viewBox_.empty()) {
        g_object_unref(h);
        handle_ = nullptr;
        throw SvgError(0, "the SVG has neither a viewBox nor a width and height");
    }
    const double margin = wideMargin(viewBox_);
    wideViewBox_ = {viewBox_.x - margin, viewBox_.y - margin, viewBox_.w + 2 * margin,
                    viewBox_.h + 2 * margin};
    const std::string wide = withViewBox(svgText, wideViewBox_);
    // No error is asked for: if the widened text does not parse, the handle is null and elements
    // render from the original document.
    RsvgHandle* w2 = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(wide.data()),
                                               wide.size(), nullptr);
    if (w2 && opaque) {
        static const char css[] =
            "* { opacity: 1 !important; fill-opacity: 1 !important; "
            "stroke-opacity: 1 !important; }";
        rsvg_handle_set_stylesheet(w2, reinterpret_cast<const guint8*>(css), sizeof css - 1,
                                   nullptr);
    }
    wideHandle_ = w2;
}

SvgRasterizer::~SvgRasterizer() {
    if (handle_) g_object_unref(static_cast<RsvgHandle*>(handle_));
    if (wideHandle_) g_object_unref(static_cast<RsvgHandle*>(wideHandle_));
}

bool SvgRasterizer::hasElement(const std::string& id) const {
    return rsvg_handle_has_sub(static_cast<RsvgHandle*>(handle_), ref(id).c_str());
}

Rect SvgRasterizer::elementBounds(const std::string& id) const {
    // A viewport equal to the viewBox makes one pixel one user unit, so the ink rectangle comes
    // back in user coordinates.
    RsvgRectangle vp{viewBox_.x, viewBox_.y, viewBox_.w, viewBox_.h}, ink, logical;
    GError* err = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(static_cast<RsvgHandle*>(handle_), ref(id).c_str(), &vp,
                                            &ink, &logical, &err))
        throw toSvgError(err);
    if (ink.width <= 0 || ink.height <= 0) throw SvgError(0, "element #" + id + " draws nothing");
    // Grows the ink outward to whole units: x 2.3 with width 4.5 becomes 2 to 7. The 1e-6 keeps a
    // right edge at 7.0000001 from growing to 8.
    double l = std::floor(ink.x + 1e-6), t = std::floor(ink.y + 1e-6);
    double r = std::ceil(ink.x + ink.width - 1e-6), b = std::ceil(ink.y + ink.height - 1e-6);
    return {l, t, r - l, b - t};
}

Image SvgRasterizer::render(const std::string& id, const Rect& bounds, int scale) const {
    int w = pixels(bounds.w, scale), h = pixels(bounds.h, scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // An element comes from the wide document (when it parsed), the whole document from the
    // original; either way user point (bounds.x, bounds.y) lands on pixel (0, 0).
    const bool wide = !id.empty() && wideHandle_;
    const Rect& box = wide ? wideViewBox_ : viewBox_;
    // With scale 2, a box at x 0 and bounds at x 10, the viewport starts at -20, so user x 10
    // lands on -20 + 10 * 2 = 0.
    RsvgRectangle vp{(box.x - bounds.x) * scale, (box.y - bounds.y) * scale, box.w * scale,
                     box.h * scale};
    GError* err = nullptr;
    auto* handle = static_cast<RsvgHandle*>(wide ? wideHandle_ : handle_);
    gboolean ok = id.empty() ? rsvg_handle_render_document(handle, cr, &vp, &err)
                             : rsvg_handle_render_layer(handle, cr, ref(id).c_str(), &vp, &err);
    cairo_destroy(cr);
    if (!ok) {
        cairo_surface_destroy(surface);
        throw toSvgError(err);
    }
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    // Cairo's ARGB32 is premultiplied, native-endian 32-bit words: turn into straight RGBA bytes.
    Image out(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            std::uint8_t* o = out.pixel(x, y);
            // Also keeps the divisions below from dividing by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Undoes the premultiplication, rounding to nearest: red 64 at alpha 128 gives (64 *
            // 255 + 64) / 128 = 128. The cap holds a channel that exceeds its alpha.
            o[0] = static_cast<std::uint8_t>(std::min(255u, (r * 255 + a / 2) / a));
            o[1] = static_cast<std::uint8_t>(std::min(255u, (g * 255 + a / 2) / a));
            o[2] = static_cast<std::uint8_t>(std::min(255u, (b * 255 + a / 2) / a));
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

}  // namespace pc
