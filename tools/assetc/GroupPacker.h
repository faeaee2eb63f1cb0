#pragma once
#include <utility>
#include <vector>

#include "tools/assetc/RectPacker.h"

namespace pc {

// One group's rectangles packed on pages of the least total area: pages at most `limit` on
// each side, one side shortened to a fraction of it where that wastes less (a page is cropped
// to what it uses, so the shape decides the gaps left). Oversize as in RectPacker.
struct GroupPacking {
    std::vector<RectPacker::Placement> placed;  // per input, in input order
    std::vector<RectPacker::PageSize> pages;
};

GroupPacking packGroup(const std::vector<std::pair<int, int>>& sizes, int limit, int padding,
                       int oversize);

}  // namespace pc
