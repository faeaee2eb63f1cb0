#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace pc {

// Skyline bottom-left packer onto pages of at most maxWidth x maxHeight. Each rectangle gets a
// slot enlarged by `padding` on every side (filled by edge extrusion in the page). A slot
// too large for such a page but within `oversize` on both sides gets a page of its own.
class RectPacker {
  public:
    struct Placement {
        int page = -1;
        int x = 0, y = 0;  // top-left of the rectangle itself (inside its padding)
    };
    struct PageSize {
        int width = 0, height = 0;
    };

    RectPacker(int maxWidth, int maxHeight, int padding, int oversize = 0)
        : maxW_(maxWidth), maxH_(maxHeight), pad_(padding), big_(oversize) {}
    RectPacker(int maxSize, int padding) : RectPacker(maxSize, maxSize, padding) {}
    // Places rectangles (w, h), largest first; returns one placement per input in input order.
    // A rectangle that fits neither a page nor an oversize page gets page -1.
    std::vector<Placement> pack(const std::vector<std::pair<int, int>>& sizes);
    // The used extent of each page after pack().
    const std::vector<PageSize>& pages() const { return pageSizes_; }

  private:
    struct Segment {
        int x, y, w;
    };
    struct Page {
        std::vector<Segment> skyline;
    };
    // Lowest-then-leftmost spot for a slot of w x h, or false.
    bool find(const Page& page, int w, int h, int& bestX, int& bestY, std::size_t& bestIndex) const;
    void place(Page& page, std::size_t index, int x, int y, int w, int h);

    int maxW_, maxH_;
    int pad_;
    int big_;
    std::vector<Page> pages_;
    std::vector<PageSize> pageSizes_;
};

}  // namespace pc
