/*
 * Packs padded rectangles by tracking each page's skyline: segments ordered from left to right,
 * without gaps, that span the page width and give the height used up at each x. Each rectangle
 * goes to the earliest page with room, whose skyline is then raised by the slot. Pages and their
 * used extents sit in two parallel vectors that outlive a call, so packing again goes on filling
 * them.
 */
#include "tools/assetc/RectPacker.h"

#include <algorithm>
#include <numeric>

namespace pc {

bool RectPacker::find(const Page& page, int w, int h, int& bestX, int& bestY,
                      size_t& bestIndex) const {
    bool found = false;
    for (size_t i = 0; i < page.skyline.size(); ++i) {
        int x = page.skyline[i].x;
        if (x + w > maxW_) break;
        // The slot rests on the highest segment under it. With segments (x 0, y 10, w 4) and (x 4,
        // y 6, w 8), a slot 6 wide rests at y 10 from x 0 but at y 6 from x 4, so the second wins.
        int y = 0, covered = 0;
        for (size_t j = i; j < page.skyline.size() && covered < w; ++j) {
            y = std::max(y, page.skyline[j].y);
            covered = page.skyline[j].x + page.skyline[j].w - x;
        }
        if (y + h > maxH_) continue;
        if (!found || y < bestY || (y == bestY && x < bestX)) {
            found = true;
            bestX = x;
            bestY = y;
            bestIndex = i;
        }
    }
    return found;
}

void RectPacker::place(Page& page, size_t index, int x, int y, int w, int h) {
    Segment top{x, y + h, w};
    auto& s = page.skyline;
    // Cut away the part of the skyline under the new top.
    size_t j = index;
    while (j < s.size() && s[j].x < x + w) {
        // Segments wholly under the slot go; one reaching past it keeps its right part: a slot
        // over x 4 to 10 cuts (x 4, w 8) to (x 10, w 2).
        int end = s[j].x + s[j].w;
        if (end <= x + w) {
            ++j;
        } else {
            s[j].w = end - (x + w);
            s[j].x = x + w;
            break;
        }
    }
    s.erase(s.begin() + index, s.begin() + j);
    s.insert(s.begin() + index, top);
    // Merge neighbours of equal height.
    for (size_t k = 0; k + 1 < s.size();) {
        if (s[k].y == s[k + 1].y) {
            s[k].w += s[k + 1].w;
            s.erase(s.begin() + k + 1);
        } else {
            ++k;
        }
    }
}

std::vector<RectPacker::Placement> RectPacker::pack(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<Placement> out(sizes.size());
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    for (size_t idx : order) {
        int w = sizes[idx].first + 2 * pad_, h = sizes[idx].second + 2 * pad_;
        // Empty rectangles take no space and keep page -1.
        if (sizes[idx].first <= 0 || sizes[idx].second <= 0) continue;
        if (w > maxW_ || h > maxH_) {
            if (w > big_ || h > big_) continue;
            // A page of its own, its skyline at the top so that nothing else lands on it.
            pages_.push_back(Page{{Segment{0, maxH_, maxW_}}});
            pageSizes_.push_back({w, h});
            out[idx] = {static_cast<int>(pages_.size() - 1), pad_, pad_};
            continue;
        }
        bool placed = false;
        // The last round opens an empty page, where the slot fits because of the size check above.
        for (size_t p = 0; p <= pages_.size() && !placed; ++p) {
            if (p == pages_.size()) {
                pages_.push_back(Page{{Segment{0, 0, maxW_}}});
                pageSizes_.push_back({});
            }
            int x = 0, y = 0;
            size_t si = 0;
            if (!find(pages_[p], w, h, x, y, si)) continue;
            place(pages_[p], si, x, y, w, h);
            out[idx] = {static_cast<int>(p), x + pad_, y + pad_};
            pageSizes_[p].width = std::max(pageSizes_[p].width, x + w);
            pageSizes_[p].height = std::max(pageSizes_[p].height, y + h);
            placed = true;
        }
    }
    return out;
}

}  // namespace pc
