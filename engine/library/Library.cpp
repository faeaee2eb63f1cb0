/*
 * Looks up timeline and drawing data by frame, name or point, and packs hit masks into one bit per
 * pixel. A mask is sized by its constructor, filled through addBytes or set, and read by
 * Drawing::covers after the bounds check. A lookup that finds nothing gives a fallback, such as
 * -1, 0, a null pointer or an empty label.
 */
#include "engine/library/Library.h"

#include <algorithm>
#include <cmath>

namespace pc {

int Layer::spanAt(int frame) const {
    for (size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].covers(frame)) return static_cast<int>(i);
        // Relies on spans sorted by first frame: once one starts later, none behind it can cover
        // the frame.
        if (spans[i].first > frame) break;
    }
    return -1;
}

int Symbol::frameOfLabel(const std::string& label) const {
    for (auto& [name, frame] : labels)
        if (name == label) return frame;
    return 0;
}

const std::string& Symbol::labelAt(int frame) const {
    static const std::string none;
    // The latest label at or before the frame wins, whatever the order of labels: with labels at 1
    // and 10, frame 7 gives the one at 1.
    const std::string* best = &none;
    int bestFrame = 0;
    for (auto& [name, f] : labels)
        if (f <= frame && f >= bestFrame) {
            best = &name;
            bestFrame = f;
        }
    return *best;
}

bool Symbol::stopsAt(int frame) const {
    for (int f : stopFrames)
        if (f == frame) return true;
    return false;
}

AlphaMask::AlphaMask(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Rounded up to whole words: 65 pixels take two.
    bits_.assign((pixels + 63) / 64, 0);
}

AlphaMask AlphaMask::fromBytes(int width, int height, const std::uint8_t* bytes) {
    AlphaMask m(width, height);
    m.addBytes(0, bytes, static_cast<size_t>(m.width_) * static_cast<size_t>(m.height_));
    return m;
}

void AlphaMask::addBytes(size_t firstPixel, const std::uint8_t* bytes, size_t n) {
    size_t pixels = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (firstPixel >= pixels) return;
    // Input past the last pixel is cut off. Bits are only ORed in, so a zero byte does not clear
    // one set earlier.
    n = std::min(n, pixels - firstPixel);
    // Without branches, whole words where they line up: masks are large, and their bytes flip
    // often.
    auto one = [&](size_t i) {
        size_t p = firstPixel + i;
        bits_[p >> 6] |= std::uint64_t{bytes[i] != 0} << (p & 63);
    };
    size_t i = 0;
    // Single pixels up to a word edge: from firstPixel 60, four steps reach 64, then whole words
    // follow.
    for (; i < n && ((firstPixel + i) & 63) != 0; ++i) one(i);
    for (; i + 64 <= n; i += 64) {
        std::uint64_t word = 0;
        for (size_t j = 0; j < 64; ++j) word |= std::uint64_t{bytes[i + j] != 0} << j;
        bits_[(firstPixel + i) >> 6] |= word;
    }
    for (; i < n; ++i) one(i);
}

void AlphaMask::set(int px, int py, bool covered) {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
    // Pixels run row by row: at width 10, (3, 2) is bit 23.
    size_t i = static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px);
    std::uint64_t bit = std::uint64_t{1} << (i & 63);
    if (covered)
        bits_[i >> 6] |= bit;
    else
        bits_[i >> 6] &= ~bit;
}

bool Drawing::covers(Point local) const {
    // Also rejects empty bounds, so w and h are above zero in the divisions below.
    if (!bounds.contains(local)) return false;
    if (!mask) return true;
    // The mask spans the bounds at 1x: one mask pixel per design unit, scaled if they differ.
    double fx = mask->width() / bounds.w, fy = mask->height() / bounds.h;
    // A mask 50 wide over bounds 100 wide gives fx 0.5, so a point 31 from the left reads column
    // 15.
    return mask->test(static_cast<int>(std::floor((local.x - bounds.x) * fx)),
                      static_cast<int>(std::floor((local.y - bounds.y) * fy)));
}

const std::string& Library::fileName(int index) const {
    static const std::string none = "library.txt";
    return index >= 0 && index < static_cast<int>(files.size()) ? files[index] : none;
}

const Symbol* Library::symbol(const std::string& name) const {
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : &it->second;
}

const Drawing* Library::drawing(const std::string& name) const {
    auto it = drawings.find(name);
    return it == drawings.end() ? nullptr : &it->second;
}

}  // namespace pc
