#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/PageShrink.h"
#include "platform/sdl/TextureBudget.h"

namespace pc {

// Pixels of one atlas page, straight RGBA, rows top down; `keep` owns them when the source
// decoded them for this call (they are freed once the texture is made; without it they are
// the source's and go up at once). `pending`: no pixels yet, but they are being decoded: ask
// again on a later frame. `shrink` < 1: the pixels are the page already shrunk by that factor
// from its own `pageWidth` x `pageHeight` (0: the pixels' size).
struct PagePixels {
    const std::uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    std::shared_ptr<const void> keep;
    bool pending = false;
    double shrink = 1;
    int pageWidth = 0, pageHeight = 0;
};

// Draws draw lists with SDL2's GPU renderer: each item is an affine textured quad drawn
// with SDL_RenderGeometry; colour-matrix items use a cached recoloured copy of the drawing.
// Textures are kept by use within a byte budget (TextureBudget): pages, recoloured copies and
// texts not drawn lately are freed, and a page needed again is asked of the source again.
class SdlRenderer {
  public:
    // (atlas id, scale index, page, the factor the window wants that page shrunk by: see
    // shrinkFor) -> pixels, shrunk by it or not (PagePixels::shrink); an empty result skips
    // the item.
    using PageSource =
        std::function<PagePixels(int atlas, int scaleIndex, int page, double shrink)>;
    // Texture bytes kept besides what the latest frame draws, how long an undrawn texture
    // stays, and how long one drawn lately is kept over the budget (see TextureBudget).
    // 24 MiB: a bare GL window under llvmpipe holds ~104 MB and the app ~15-20 MB of its own,
    // which leaves ~26 MB of textures under 150 MB.
    static constexpr std::size_t kDefaultBudgetBytes = 24u << 20;
    static constexpr double kDefaultIdleMs = 3000;
    static constexpr double kDefaultGraceMs = 1000;

    SdlRenderer(SDL_Renderer* renderer, PageSource pages, std::string fontPath);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void setTextureBudget(std::size_t bytes, double idleMs, double graceMs = 0) {
        budget_.setLimits(bytes, idleMs, graceMs);
    }
    // Marks what the list draws as in use and asks for what is missing (pages through the
    // source, uploaded a slice at a time by uploadSlice; recoloured copies and texts made
    // here, the copies for at most a few ms per call). True when render() would leave nothing
    // out: everything is on the GPU (or cannot be), though while the window's scale changes
    // textures made for the old one may stand in (incomplete() says so after render()).
    bool prepare(const DrawList& list);
    // Clears to `background` and draws the list with what is on the GPU (preparing it first,
    // unless prepare() was the last call on it); then frees what the budget says.
    void render(const DrawList& list, std::uint32_t backgroundRgb);
    // Draws every item from the atlas pages made for this many pixels per design unit (the
    // window's scale) instead of choosing by each item's size, so that one scale of each
    // package is decoded and uploaded. 0: by each item's size. Textures made for another
    // scale stand in until the new ones are in.
    void setDrawScale(double pixelsPerUnit) { drawScale_ = pixelsPerUnit; }
    // An atlas whose drawings are placed in window pixels rather than design units (the
    // launcher's): drawn from the pages made for this many pixels per unit instead.
    void setAtlasDrawScale(int atlas, double pixelsPerUnit) {
        atlasDrawScales_[atlas] = pixelsPerUnit;
    }
    double drawScaleOf(int atlas) const {
        auto it = atlasDrawScales_.find(atlas);
        return it == atlasDrawScales_.end() ? drawScale_ : it->second;
    }
    // Uploads queued pages for about `ms` milliseconds, in strips of rows.
    void uploadSlice(double ms);
    bool uploading() const { return !uploads_.empty(); }
    // The atlas scale (pixels per design unit) the window draws with.
    int atlasScale() const { return scaleIndex() + 1; }
    // The factor pages of this atlas scale index are shrunk by at the window's scale (1: none);
    // a source may hand over pixels shrunk by it already (PagePixels::shrink).
    double shrinkFor(int atlas, int scale) const { return shrinkFactor(drawScaleOf(atlas), scale); }
    static double shrinkFactor(double drawScale, int scale);
    // Whether the last frame left out drawings (or drew stand-ins) whose textures were not in.
    bool incomplete() const { return incomplete_; }
    // Frees what the budget says: undrawn textures over the budget, and those idle too long.
    void trim();
    // Bytes of the textures kept, and whether a page is on the GPU (at any factor).
    std::size_t textureBytes() const { return budget_.bytes(); }
    // Bytes of every texture freed so far (grows only).
    std::size_t releasedTextureBytes() const { return budget_.released(); }
    bool hasPage(int atlas, int scale, int page) const;
    // Forgets textures of an atlas (its package was unloaded).
    void dropAtlas(int atlas);
    // Forgets the textures of every atlas for which `alive` says false.
    void dropDeadAtlases(const std::function<bool(int atlas)>& alive);

  private:
    struct PageKey {
        int atlas, scale, page;
        bool operator<(const PageKey& o) const {
            return std::tie(atlas, scale, page) < std::tie(o.atlas, o.scale, o.page);
        }
        bool operator==(const PageKey& o) const {
            return atlas == o.atlas && scale == o.scale && page == o.page;
        }
    };
    struct TintKey {
        const Drawing* drawing;
        int scale;
        std::size_t matrixHash;
        bool operator<(const TintKey& o) const {
            return std::tie(drawing, scale, matrixHash) <
                   std::tie(o.drawing, o.scale, o.matrixHash);
        }
    };
    using TextKey = std::tuple<std::string, int, std::uint32_t>;
    // A text texture is kept under its key in texts_ (map keys stay where they are).
    using TexKey = std::variant<PageKey, TintKey, const TextKey*>;
    // An atlas page on the GPU as horizontal bands of kBandRows rows (each with one row of
    // its neighbours, so filtering across a cut matches one texture): a large texture is
    // slow to make on a software driver, a band at a time is not. No bands: not drawable.
    // A page made for a larger scale than the window draws is shrunk to the window's scale
    // on the way up (`width` x `height` texture pixels for a page of `pageW` x `pageH`).
    static constexpr int kBandRows = 1024;
    struct PageTex {
        std::vector<SDL_Texture*> bands;
        int width = 0, height = 0;
        int pageW = 0, pageH = 0;
        double shrink = 1;  // texture pixels per page pixel
        int bandTop(size_t i) const { return std::max(0, static_cast<int>(i) * kBandRows - 1); }
        int bandBottom(size_t i) const {
            return std::min(height, (static_cast<int>(i) + 1) * kBandRows + 1);
        }
        size_t bandCount() const {
            return static_cast<size_t>((height + kBandRows - 1) / kBandRows);
        }
        std::size_t bytes() const;
    };
    // A recoloured copy of a drawing; (u0, v0)-(u1, v1) is the drawing within it.
    struct TintTex {
        SDL_Texture* tex = nullptr;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    struct TextTex {
        SDL_Texture* tex;
        int w, h;
    };
    struct Upload {
        PageKey key;
        PagePixels px;
        PageTex tex;
        size_t band = 0;  // the band being filled
        int row = 0;      // the next texture row of that band to fill
        // A page shrunk on other threads: the pixels to upload once it is ready.
        std::future<std::vector<std::uint8_t>> shrinking;
        std::vector<std::uint8_t> shrunk;
        // Whether the pixels are ready to upload (taking the shrunk ones when they are).
        bool ready(bool wait);
    };
    enum class Have { Ready, Missing, Failed };

    // The page's state for the frame being prepared, asking for it when it is not in.
    Have want(const PageKey& key);
    // Asks the source for a page and queues (or, for pixels the source keeps, makes) it.
    Have request(const PageKey& key);
    // Whether the recoloured copy of an item is made (making it when its page's pixels are at
    // hand and this call has time left).
    bool tintReady(const DrawItem& item, int scale, const TextureRegion& region);
    // Pixels of a page for recolouring (no rgba while they are on their way); good until the
    // next upload slice.
    PagePixels tintPixels(const PageKey& key);
    const TextTex* textTexture(const TextItem& text);
    // A drawable texture of a page (made for any factor), or null.
    const PageTex* drawable(const PageKey& key) const;
    bool failed(const PageKey& key) const;
    // Draws a region of a page, split at the band cuts.
    void drawRegion(const PageTex& tex, const TextureRegion& r, const DrawItem& item);
    // Draws an item's page region, or a stand-in; false when nothing complete was drawn.
    bool drawItem(const DrawItem& item, int scale, const TextureRegion& r);
    static void destroy(PageTex& tex);
    // Makes band i of a page and fills rows [from, to) of the page into it.
    bool makeBand(PageTex& tex, size_t i);
    // Fills texture rows [from, to) of band i from pixels of the texture's size.
    void fillBand(PageTex& tex, size_t i, const PagePixels& px, int from, int to);
    // `part`: the piece of the drawing's bounds the texture rectangle covers.
    void drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1, const DrawItem& item,
                  const Rect& part);
    void drawText(const TextItem& text);
    int chooseScale(const DrawItem& item) const;
    void setClip(bool clipped, const Rect& clip);
    int scaleIndex() const { return drawScale_ > 1.25 ? 1 : 0; }
    // A page texture made and filled at once; no bands on failure.
    PageTex makePage(const PagePixels& px, int atlas, int scale);
    // The texture size for pixels of a page of an atlas scale at the window's scale (never
    // larger than the page), and the shrink that makes it, or null when none is needed.
    PageTex sizedFor(const PagePixels& px, int atlas, int scale,
                     std::unique_ptr<PageShrink>& shrink) const;
    static constexpr int kShrinkThreads = 4;
    // Whether a texture was made for the window's present scale.
    bool current(const PageTex& tex, int atlas, int scale) const;
    // Stores a page's texture in place of one made before (destroyed), and counts it.
    void store(const PageKey& key, PageTex tex);
    void free(const TexKey& key);
    static double nowMs() { return static_cast<double>(SDL_GetTicks64()); }

    SDL_Renderer* renderer_;
    PageSource pages_;
    std::string fontPath_;
    std::map<PageKey, PageTex> pageTextures_;
    std::map<TintKey, TintTex> tinted_;
    std::map<TextKey, TextTex> texts_;
    std::map<int, void*> fonts_;  // size -> TTF_Font*
    TextureBudget<TexKey> budget_{kDefaultBudgetBytes, kDefaultIdleMs, kDefaultGraceMs};
    std::set<PageKey> wanted_;  // the pages the latest prepared frame draws
    // Pages decoded for recolouring, kept while copies of their drawings are still to make.
    std::map<PageKey, PagePixels> tintPages_;
    const DrawList* preparedList_ = nullptr;  // the list prepare() was last called on
    Uint64 tintStart_ = 0;                    // when the current prepare() began recolouring
    bool incomplete_ = false;
    std::vector<Upload> uploads_;
    double drawScale_ = 0;
    std::map<int, double> atlasDrawScales_;
};

}  // namespace pc
