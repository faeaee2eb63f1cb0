#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pc {

// Resamples straight-alpha RGBA pixels to a smaller size (bilinear, weighted by alpha so that
// transparent pixels do not darken the edges next to them), a band of rows at a time: a page
// made for a larger scale than the window draws then takes only the memory it needs.
class PageShrink {
  public:
    PageShrink(int srcW, int srcH, int dstW, int dstH);
    // The length of `size` pixels shrunk by `factor` (at least one pixel).
    static int shrunkSize(int size, double factor) {
        return std::max(1, static_cast<int>(std::ceil(size * factor)));
    }
    int width() const { return dstW_; }
    int height() const { return dstH_; }
    // Writes destination rows [from, to) to `out` (width() * 4 bytes a row, row `from` first).
    void rows(const std::uint8_t* src, std::uint8_t* out, int from, int to) const;
    // The whole destination, its rows shared among `threads` threads.
    std::vector<std::uint8_t> all(const std::uint8_t* src, int threads) const;

  private:
    struct Tap {
        int i0, i1;       // the two source pixels (columns or rows)
        std::uint32_t w;  // weight of i1, 0..kOne
    };
    static std::vector<Tap> taps(int src, int dst);
    int srcW_, srcH_, dstW_, dstH_;
    std::vector<Tap> cols_, rows_;
};

}  // namespace pc
