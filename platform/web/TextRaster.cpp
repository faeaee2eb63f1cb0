/*
 * Measures and rasterizes text through the browser's 2D canvas. Both paths set the same font
 * string on one shared context to measure, and rasterizing then draws on a fresh canvas sized from
 * that width. Only the alpha channel comes back, in a heap block that is unpacked and freed here,
 * so the caller applies its own colour.
 */
#include "platform/web/TextRaster.h"

#include <emscripten.h>

#include <cstdlib>

namespace pc {

namespace {

// The font the page loads (DejaVu Sans Bold, shipped beside it), the same face the desktop
// draws text with.
EM_JS(double, pc_measure_text, (const char* text, int px), {
    const ctx = Module.petcareTextContext ||
                (Module.petcareTextContext = document.createElement('canvas').getContext(
                     '2d', {willReadFrequently : true}));
    ctx.font = 'bold ' + px + 'px PetcareText, sans-serif';
    return ctx.measureText(UTF8ToString(text)).width;
});

// Returns a malloc'd block: width, height, ascent (int32 each), then width * height bytes.
EM_JS(void*, pc_rasterize_text, (const char* text, int px), {
    const s = UTF8ToString(text);
    const font = 'bold ' + px + 'px PetcareText, sans-serif';
    const probe = Module.petcareTextContext ||
                  (Module.petcareTextContext = document.createElement('canvas').getContext(
                       '2d', {willReadFrequently : true}));
    probe.font = font;
    const w = Math.max(1, Math.ceil(probe.measureText(s).width) + 2);
    const ascent = Math.ceil(px * 0.93);
    const h = Math.max(1, Math.ceil(px * 1.17) + 1);
    const canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    const ctx = canvas.getContext('2d', {willReadFrequently : true});
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = '#000';
    ctx.fillText(s, 0, ascent);
    const data = ctx.getImageData(0, 0, w, h).data;
    const out = _malloc(12 + w * h);
    HEAP32[out >> 2] = w;
    HEAP32[(out >> 2) + 1] = h;
    HEAP32[(out >> 2) + 2] = ascent;
    for (let i = 0; i < w * h; ++i) HEAPU8[out + 12 + i] = data[i * 4 + 3];
    return out;
});

}  // namespace

double measureText(const std::string& text, int pixelSize) {
    return text.empty() ? 0 : pc_measure_text(text.c_str(), pixelSize);
}

// Empty text or a size of zero or less gives a zero-sized result without calling the browser.
TextCoverage rasterizeText(const std::string& text, int pixelSize) {
    TextCoverage out;
    if (text.empty() || pixelSize <= 0) return out;
    auto* block = static_cast<unsigned char*>(pc_rasterize_text(text.c_str(), pixelSize));
    if (!block) return out;
    // Three int32 values precede the coverage. At 20 pixels the script yields an ascent of 19
    // (18.6 rounded up) and a height of 25 (23.4 rounded up, plus 1).
    const auto* head = reinterpret_cast<const std::int32_t*>(block);
    out.width = head[0];
    out.height = head[1];
    out.ascent = head[2];
    // Coverage starts at byte 12, one byte a pixel, row after row. It has to be copied before the
    // block is freed.
    out.alpha.assign(block + 12, block + 12 + static_cast<std::size_t>(out.width) * out.height);
    std::free(block);
    return out;
}

}  // namespace pc
