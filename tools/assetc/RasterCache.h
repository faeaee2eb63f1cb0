#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/geom/Geometry.h"
#include "platform/common/Image.h"

namespace pc {

// What one drawing rasterises to: its bounds, the 1x alpha mask and one picture per scale.
struct Raster {
    Rect bounds;
    int maskWidth = 0, maskHeight = 0;
    std::vector<std::uint8_t> mask;
    std::vector<Image> images;  // per scale of the library; empty for hit drawings
};

// Rasterisations on disk, keyed by a hash of everything that decides them (the SVG's bytes,
// the element id, the hit flag, the scales), so an unchanged SVG is never rendered again.
class RasterCache {
  public:
    // An empty directory disables the cache.
    explicit RasterCache(std::string dir);
    static std::string key(const std::string& svgText, const std::string& id, bool hit,
                           const std::vector<int>& scales);
    std::optional<Raster> find(const std::string& key) const;
    // Best effort: a cache that cannot be written only costs time.
    void store(const std::string& key, const Raster& raster) const;
    int hits() const { return hits_; }

  private:
    std::string dir_;
    mutable int hits_ = 0;
};

}  // namespace pc
