#include "platform/sdl/PageShrink.h"

#include <algorithm>
#include <cmath>

namespace pc {

namespace {

constexpr std::uint32_t kBits = 7;
constexpr std::uint32_t kOne = 1u << kBits;

}  // namespace

PageShrink::PageShrink(int srcW, int srcH, int dstW, int dstH)
    : srcW_(srcW),
      srcH_(srcH),
      dstW_(dstW),
      dstH_(dstH),
      cols_(taps(srcW, dstW)),
      rows_(taps(srcH, dstH)) {}

// Each destination pixel centre mapped back to the source, as two neighbours and a weight.
std::vector<PageShrink::Tap> PageShrink::taps(int src, int dst) {
    std::vector<Tap> out(static_cast<size_t>(std::max(dst, 0)));
    double step = static_cast<double>(src) / std::max(dst, 1);
    for (int i = 0; i < dst; ++i) {
        double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(src - 1));
        int i0 = static_cast<int>(at);
        int i1 = std::min(i0 + 1, src - 1);
        auto w = static_cast<std::uint32_t>(std::lround((at - i0) * kOne));
        if (w == kOne) i0 = i1, w = 0;
        out[static_cast<size_t>(i)] = {i0, i1, w};
    }
    return out;
}

void PageShrink::rows(const std::uint8_t* src, std::uint8_t* out, int from, int to) const {
    const auto stride = static_cast<size_t>(srcW_) * 4;
    for (int y = from; y < to; ++y) {
        const Tap& ty = rows_[static_cast<size_t>(y)];
        const std::uint8_t* r0 = src + static_cast<size_t>(ty.i0) * stride;
        const std::uint8_t* r1 = src + static_cast<size_t>(ty.i1) * stride;
        const std::uint32_t wy1 = ty.w, wy0 = kOne - ty.w;
        std::uint8_t* d = out + static_cast<size_t>(y - from) * dstW_ * 4;
        for (const Tap& tx : cols_) {
            const std::uint32_t wx1 = tx.w, wx0 = kOne - tx.w;
            const std::uint8_t* p[4] = {r0 + tx.i0 * 4, r0 + tx.i1 * 4, r1 + tx.i0 * 4,
                                        r1 + tx.i1 * 4};
            const std::uint32_t w[4] = {wx0 * wy0, wx1 * wy0, wx0 * wy1, wx1 * wy1};
            if (p[0][3] == 255 && p[1][3] == 255 && p[2][3] == 255 && p[3][3] == 255) {
                for (int c = 0; c < 3; ++c) {  // opaque: a plain weighted mean
                    std::uint32_t s =
                        p[0][c] * w[0] + p[1][c] * w[1] + p[2][c] * w[2] + p[3][c] * w[3];
                    d[c] = static_cast<std::uint8_t>((s + kOne * kOne / 2) >> (2 * kBits));
                }
                d[3] = 255;
                d += 4;
                continue;
            }
            // Colours weighted by alpha, so a transparent neighbour's colour does not show.
            std::uint32_t a = 0, total = 0, rgb[3] = {0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                std::uint32_t aw = p[k][3] * w[k];  // <= 255 * 2^14
                a += aw;
                total += aw >> kBits;
                for (int c = 0; c < 3; ++c) rgb[c] += p[k][c] * (aw >> kBits);
            }
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(total ? (rgb[c] + total / 2) / total : 0);
            d[3] = static_cast<std::uint8_t>((a + kOne * kOne / 2) >> (2 * kBits));
            d += 4;
        }
    }
}

}  // namespace pc
