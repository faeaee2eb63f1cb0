#include "tools/assetc/GroupPacker.h"

#include <cstdint>

namespace pc {

GroupPacking packGroup(const std::vector<std::pair<int, int>>& sizes, int limit, int padding,
                       int oversize) {
    GroupPacking best;
    std::int64_t bestArea = -1;
    constexpr int kSteps = 8;  // page sides tried: limit * k / kSteps
    for (int k = kSteps; k >= 2; --k)
        for (bool wide : {true, false}) {
            int side = limit * k / kSteps;
            if (k == kSteps && !wide) continue;  // the square page, tried once
            RectPacker packer(wide ? limit : side, wide ? side : limit, padding, oversize);
            auto placed = packer.pack(sizes);
            std::int64_t area = 0;
            for (auto& p : packer.pages()) area += static_cast<std::int64_t>(p.width) * p.height;
            // Ties keep the earlier, larger page: fewer pages for the same pixels.
            if (bestArea < 0 || area < bestArea) {
                bestArea = area;
                best = {std::move(placed), packer.pages()};
            }
        }
    return best;
}

}  // namespace pc
