#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/common/AtlasRegistry.h"
#include "platform/common/Image.h"

namespace pc {

class FontRasterizer;

// Draws a DrawList into an RGBA picture on the CPU: screenshots, saved pictures, prints.
// Quads are sampled bilinearly from the atlas page of the scale that suits the item's size,
// coloured by the item's matrix and alpha, and blended source-over (straight alpha out).
class SoftwareRenderer {
  public:
    // `fontPath`: the TrueType font for text items; empty or unreadable leaves text undrawn.
    explicit SoftwareRenderer(
        const AtlasRegistry& registry,
        std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    ~SoftwareRenderer();

    // Draws every item of the list, bottom first, over the target's contents. The pages it
    // needs that are not decoded yet are decoded first, in parallel.
    void render(const DrawList& list, Image& target);
    // For a one-off picture (a save, a print): pages this renderer had to decode are
    // dropped again when it is destroyed, instead of staying with their package.
    void releasePagesAfterUse() { release_ = true; }
    void drawItem(const DrawItem& item, Image& target);
    void drawText(const TextItem& text, Image& target);

    // The index into a package's scales used for a quad drawn at `drawScale` (pixels per
    // design unit): the smallest atlas scale s with drawScale <= 1.25 s, else the largest.
    static size_t chooseScale(const std::vector<int>& scales, double drawScale);
    // Target pixels examined so far (a quad never costs more than the pixels it covers).
    std::uint64_t pixelsVisited() const { return visited_; }

  private:
    const AtlasRegistry& registry_;
    std::unique_ptr<FontRasterizer> font_;
    std::uint64_t visited_ = 0;
    bool release_ = false;
    struct PageRef {
        std::weak_ptr<const LoadedPackage> pkg;
        size_t scale, page;
    };
    std::vector<PageRef> decodedHere_;
    // The package, scale index and page an item draws from; false when it draws nothing.
    bool pageOf(const DrawItem& item, std::shared_ptr<const LoadedPackage>& pkg, size_t& scale,
                size_t& page) const;
};

}  // namespace pc
