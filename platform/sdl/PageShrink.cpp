/*
 * Shrinks an RGBA picture by mapping each destination column and row to two source neighbours and
 * a fixed-point weight, worked out once in the constructor. rows() fills any band from those
 * tables using only local scratch rows, so several threads may run it on one object at once. all()
 * does so, giving each thread its own slice of one output buffer.
 */
#include "platform/sdl/PageShrink.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace pc {

namespace {

// Weights are applied twice, across and down, so a colour sum reaches 255 * 255 * 2^14 =
// 1,065,369,600, which fits 32 bits with room for the rounding term.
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
        // The half-pixel shifts line up pixel centres: going from 4 pixels to 2, step is 2 and i =
        // 0 lands on 0.5, so pixels 0 and 1 get 64 each.
        double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(src - 1));
        int i0 = static_cast<int>(at);
        int i1 = std::min(i0 + 1, src - 1);
        auto w = static_cast<std::uint32_t>(std::lround((at - i0) * kOne));
        // A fraction that rounds up to full weight becomes the next pixel with weight 0, which
        // lets rows() skip the second row.
        if (w == kOne) i0 = i1, w = 0;
        out[static_cast<size_t>(i)] = {i0, i1, w};
    }
    return out;
}

// Two passes: each source row a band needs is resampled across once (colours premultiplied
// by alpha, in 32-bit sums), then each destination row blends its two source rows and divides
// the alpha back out. Flat colours come out exact; a transparent pixel's colour never shows.
void PageShrink::rows(const std::uint8_t* src, std::uint8_t* out, int from, int to) const {
    const auto stride = static_cast<size_t>(srcW_) * 4;
    const auto w = static_cast<size_t>(dstW_);
    std::vector<std::uint32_t> across[2] = {std::vector<std::uint32_t>(w * 4),
                                            std::vector<std::uint32_t>(w * 4)};
    int held[2] = {-1, -1};
    auto rowAcross = [&](int sy) -> const std::uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (held[k] == sy) return across[k].data();
        // Replaces the lower row, since rows are asked for in ascending order: with 4 and 5 held,
        // a need for 5 and 6 reuses 5 and overwrites 4.
        int k = held[0] == -1 || (held[1] != -1 && held[0] < held[1]) ? 0 : 1;
        held[k] = sy;
        std::uint32_t* h = across[k].data();
        const std::uint8_t* row = src + static_cast<size_t>(sy) * stride;
        for (const Tap& tx : cols_) {
            const std::uint8_t* p0 = row + static_cast<size_t>(tx.i0) * 4;
            const std::uint8_t* p1 = row + static_cast<size_t>(tx.i1) * 4;
            const std::uint32_t a0 = p0[3] * (kOne - tx.w), a1 = p1[3] * tx.w;
            h[0] = p0[0] * a0 + p1[0] * a1;  // <= 255 * 255 * 2^7
            h[1] = p0[1] * a0 + p1[1] * a1;
            h[2] = p0[2] * a0 + p1[2] * a1;
            h[3] = a0 + a1;  // <= 255 * 2^7
            h += 4;
        }
        return across[k].data();
    };
    constexpr std::uint32_t kOpaque = 255u << (2 * kBits);
    for (int y = from; y < to; ++y) {
        const Tap& ty = rows_[static_cast<size_t>(y)];
        const std::uint32_t wy0 = kOne - ty.w, wy1 = ty.w;
        const std::uint32_t* h0 = rowAcross(ty.i0);
        const std::uint32_t* h1 = wy1 ? rowAcross(ty.i1) : h0;
        std::uint8_t* d = out + static_cast<size_t>(y - from) * w * 4;
        for (size_t x = 0; x < w; ++x, h0 += 4, h1 += 4, d += 4) {
            const std::uint32_t a = h0[3] * wy0 + h1[3] * wy1;  // <= 255 * 2^14
            // Also keeps the division below from dividing by zero.
            if (a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // An opaque 200 mixed equally with a clear pixel in one row gives a = 2,088,960
                // and sum = 200 * a: the colour stays 200, alpha becomes 128.
                const std::uint32_t sum = h0[c] * wy0 + h1[c] * wy1;  // <= 255 * 255 * 2^14
                d[c] = static_cast<std::uint8_t>(a == kOpaque ? (sum + kOpaque / 2) / kOpaque
                                                              : (sum + a / 2) / a);
            }
            d[3] = static_cast<std::uint8_t>((a + kOne * kOne / 2) >> (2 * kBits));
        }
    }
}

std::vector<std::uint8_t> PageShrink::all(const std::uint8_t* src, int threads) const {
    std::vector<std::uint8_t> out(static_cast<size_t>(dstW_) * dstH_ * 4);
    int n = std::clamp(threads, 1, std::max(1, dstH_));
    std::vector<std::thread> workers;
    auto band = [&](int i) {
        // Neighbouring bands meet exactly: 10 rows in 3 bands are [0, 3), [3, 6) and [6, 10).
        int from = dstH_ * i / n, to = dstH_ * (i + 1) / n;
        rows(src, out.data() + static_cast<size_t>(from) * dstW_ * 4, from, to);
    };
    for (int i = 1; i < n; ++i) workers.emplace_back(band, i);
    band(0);
    for (auto& w : workers) w.join();
    return out;
}

}  // namespace pc
