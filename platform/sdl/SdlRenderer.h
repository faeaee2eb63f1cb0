#pragma once
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"
#include "platform/sdl/PageShrink.h"

namespace pc {

// Pixels of one atlas page, straight RGBA, rows top down; `keep` owns them when the source
// decoded them for this call (they are freed once the texture is made). `pending`: no pixels
// yet, but they are being decoded: ask again on a later frame.
struct PagePixels {
    const std::uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    std::shared_ptr<const void> keep;
    bool pending = false;
};

// Draws draw lists with SDL2's GPU renderer: each item is an affine textured quad drawn
// with SDL_RenderGeometry; colour-matrix items use a cached recoloured copy of the drawing.
class SdlRenderer {
  public:
    // (atlas id, scale index, page) -> pixels; an empty result skips the item.
    using PageSource = std::function<PagePixels(int atlas, int scaleIndex, int page)>;

    SdlRenderer(SDL_Renderer* renderer, PageSource pages, std::string fontPath);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to `background` and draws the list.
    void render(const DrawList& list, std::uint32_t backgroundRgb);
    // Draws every item from the atlas pages made for this many pixels per design unit (the
    // window's scale) instead of choosing by each item's size, so that one scale of each
    // package is decoded and uploaded. 0: by each item's size. Textures of the other scale
    // are kept as stand-ins until the new ones are in, then freed.
    void setDrawScale(double pixelsPerUnit) {
        if (pixelsPerUnit != drawScale_) otherScalesLeft_ = true;
        drawScale_ = pixelsPerUnit;
    }
    // Queues the pages of an atlas at the window's scale for upload a slice at a time
    // (uploadSlice); true once every page is on the GPU (or cannot be).
    bool preload(int atlas, int pageCount);
    // Uploads queued pages for about `ms` milliseconds, in strips of rows.
    void uploadSlice(double ms);
    bool uploading() const { return !uploads_.empty(); }
    // The atlas scale (pixels per design unit) the window draws with.
    int atlasScale() const { return scaleIndex() + 1; }
    // Whether the last frame left out drawings whose pages were still being decoded.
    bool incomplete() const { return incomplete_; }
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
    };
    const PageTex* pageTexture(int atlas, int scale, int page);
    // Draws a region of a page, split at the band cuts.
    void drawRegion(const PageTex& tex, const TextureRegion& r, const DrawItem& item);
    static void destroy(PageTex& tex);
    // Makes band i of a page and fills rows [from, to) of the page into it.
    bool makeBand(PageTex& tex, size_t i);
    // Fills texture rows [from, to) of band i from pixels of the texture's size.
    void fillBand(PageTex& tex, size_t i, const PagePixels& px, int from, int to);
    SDL_Texture* tintedTexture(const DrawItem& item, int scale, const TextureRegion& region);
    // `part`: the piece of the drawing's bounds the texture rectangle covers.
    void drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1, const DrawItem& item,
                  const Rect& part);
    void drawText(const TextItem& text);
    int chooseScale(const DrawItem& item) const;
    void setClip(bool clipped, const Rect& clip);

    SDL_Renderer* renderer_;
    PageSource pages_;
    std::string fontPath_;
    std::map<PageKey, PageTex> pageTextures_;
    std::map<TintKey, SDL_Texture*> tinted_;
    struct TextTex {
        SDL_Texture* tex;
        int w, h;
    };
    std::map<std::tuple<std::string, int, std::uint32_t>, TextTex> texts_;
    std::map<int, void*> fonts_;  // size -> TTF_Font*
    // The page last decoded for recolouring, kept while previews of its drawings are made.
    PageKey tintPageKey_{-1, -1, -1};
    PagePixels tintPage_;
    bool incomplete_ = false;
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
    std::vector<Upload> uploads_;
    int scaleIndex() const { return drawScale_ > 1.25 ? 1 : 0; }
    // Uploads the rest of a queued page now (a frame needs it); false when none is queued.
    bool finishUpload(const PageKey& key);
    // A page texture made and filled at once (a frame needs it now); no bands on failure.
    PageTex makePage(const PagePixels& px, int scale);
    // The texture size for a page of an atlas scale at the window's scale (never larger than
    // the page), and the shrink that makes it, or null for the page as it is.
    PageTex sizedFor(const PagePixels& px, int scale, std::unique_ptr<PageShrink>& shrink) const;
    static constexpr int kShrinkThreads = 4;
    // Whether a texture was made for the window's present scale.
    bool current(const PageTex& tex, int scale) const;
    double shrinkFor(int scale) const;
    // Stores a page's texture in place of one made before (destroyed).
    void store(const PageKey& key, PageTex tex);
    double drawScale_ = 0;
    bool otherScalesLeft_ = false;  // textures of a previous window scale may remain
    // A texture already made for a page, or null (nothing is decoded or uploaded).
    const PageTex* existingTexture(int atlas, int scale, int page) const;
    void dropOtherScales(int keepScale);
};

}  // namespace pc
