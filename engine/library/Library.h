#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/color/ColorTransform.h"
#include "engine/geom/Geometry.h"

namespace pc {

// Placement of a drawing or child instance on one span of a layer.
struct SpanProps {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    ColorTransform color;
    bool visible = true;
    bool takesTaps = true;
};

enum class SpanKind { Drawing, Instance };

struct Span {
    int first = 1;  // first frame, 1-based, inclusive
    int last = 1;   // last frame, inclusive
    SpanKind kind = SpanKind::Drawing;
    std::string ref;           // drawing or symbol name
    std::string instanceName;  // instances only; may be empty
    SpanProps props;
    bool tween = false;
    std::string ease = "none";
    int line = 0;  // line in the library file, for messages
    int file = 0;  // index into Library::files
    bool covers(int frame) const { return frame >= first && frame <= last; }
};

struct Layer {
    std::string name;
    std::vector<Span> spans;  // sorted by first frame, not overlapping
    // The span that shows `frame`, or -1.
    int spanAt(int frame) const;
};

struct Symbol {
    std::string name;
    int frameCount = 1;
    std::vector<std::pair<std::string, int>> labels;  // in file order
    std::vector<int> stopFrames;                      // frames whose script stops the clip
    std::vector<Layer> layers;                        // bottom first
    bool hasClip = false;  // content is cut to clipRect (own coordinates): drawing and taps
    Rect clipRect;
    int line = 0;
    int file = 0;
    // Frame of a label, or 0 when the symbol has no such label.
    int frameOfLabel(const std::string& label) const;
    // The label in force at `frame`: the last label at or before it, or "".
    const std::string& labelAt(int frame) const;
    bool stopsAt(int frame) const;
};

// Covered pixels of a drawing at 1x, for alpha-aware pointer targeting: one bit a pixel, row
// after row.
class AlphaMask {
  public:
    AlphaMask() = default;
    // A mask with no pixel covered; sides below 1 give an empty mask.
    AlphaMask(int width, int height);
    // From one byte a pixel, row after row (non-zero: covered), `width * height` bytes.
    static AlphaMask fromBytes(int width, int height, const std::uint8_t* bytes);

    int width() const { return width_; }
    int height() const { return height_; }
    void set(int px, int py, bool covered);
    // Marks covered the pixels from `firstPixel` on (row after row) whose byte of `bytes` is
    // non-zero, `n` of them; those past the mask's end are ignored. For masks read in pieces.
    void addBytes(size_t firstPixel, const std::uint8_t* bytes, size_t n);
    // (px, py) relative to the mask's top-left pixel; false outside the mask.
    bool test(int px, int py) const {
        if (px < 0 || py < 0 || px >= width_ || py >= height_) return false;
        size_t i = static_cast<size_t>(py) * static_cast<size_t>(width_) + static_cast<size_t>(px);
        return (bits_[i >> 6] >> (i & 63)) & 1u;
    }
    // Bytes the bits take.
    size_t storageBytes() const { return bits_.size() * sizeof(std::uint64_t); }

  private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint64_t> bits_;
};

// Where a drawing's pixels are in one atlas scale.
struct TextureRegion {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;
};

struct Drawing {
    std::string name;
    std::string source;    // "art/x.svg#id", or "box"
    Rect bounds;           // in the drawing's own coordinates around its origin
    bool hitOnly = false;  // a hit area: takes taps and counts in bounds, never drawn
    std::shared_ptr<const AlphaMask> mask;  // null: the whole bounds are covered
    std::vector<TextureRegion> regions;     // one per atlas scale of the package
    int atlas = -1;                         // loaded package's texture set, set by the loader
    int line = 0;
    int file = 0;
    // Whether the drawing covers the local point (mask when present, else its box).
    bool covers(Point local) const;
};

struct SoundAsset {
    std::string name;
    std::string source;
    int line = 0;
    int file = 0;
};

// One module's timelines and drawings, as parsed from its library file.
struct Library {
    std::string packageName;
    std::string game;
    std::vector<int> scales{1};
    std::map<std::string, Drawing> drawings;
    std::map<std::string, Symbol> symbols;
    std::map<std::string, SoundAsset> sounds;
    std::vector<std::string> files;  // the library's source files, for messages
    const std::string& fileName(int index) const;

    const Symbol* symbol(const std::string& name) const;
    const Drawing* drawing(const std::string& name) const;
};

}  // namespace pc
