#include "platform/sdl/SdlRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pc {

namespace {

std::size_t hashMatrix(const ColorMatrix& m) {
    std::size_t h = 1469598103934665603ull;
    for (double v : m.m) {
        long long q = std::llround(v * 4096.0);
        h = (h ^ static_cast<std::size_t>(q)) * 1099511628211ull;
    }
    return h;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, PageSource pages, std::string fontPath)
    : renderer_(renderer), pages_(std::move(pages)), fontPath_(std::move(fontPath)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : pageTextures_) destroy(t);
    for (auto& u : uploads_) destroy(u.tex);
    for (auto& [k, t] : tinted_) SDL_DestroyTexture(t);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

void SdlRenderer::dropAtlas(int atlas) {
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->key.atlas == atlas) {
            destroy(it->tex);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = pageTextures_.begin(); it != pageTextures_.end();) {
        if (it->first.atlas == atlas) {
            destroy(it->second);
            it = pageTextures_.erase(it);
        } else {
            ++it;
        }
    }
    if (tintPageKey_.atlas == atlas) {
        tintPageKey_ = {-1, -1, -1};
        tintPage_ = {};
    }
    for (auto it = tinted_.begin(); it != tinted_.end();) {
        if (it->first.drawing->atlas == atlas) {
            SDL_DestroyTexture(it->second);
            it = tinted_.erase(it);
        } else {
            ++it;
        }
    }
}

// The first page of an atlas asked for at a scale brings all its pages to the GPU at once,
// so a new screen does not stall on each page in turn.
void SdlRenderer::dropDeadAtlases(const std::function<bool(int)>& alive) {
    std::vector<int> dead;
    for (auto& [key, tex] : pageTextures_)
        if ((dead.empty() || dead.back() != key.atlas) && !alive(key.atlas))
            dead.push_back(key.atlas);
    for (auto& u : uploads_)
        if (std::find(dead.begin(), dead.end(), u.key.atlas) == dead.end() && !alive(u.key.atlas))
            dead.push_back(u.key.atlas);
    for (int atlas : dead) dropAtlas(atlas);
}

void SdlRenderer::destroy(PageTex& tex) {
    for (SDL_Texture* t : tex.bands)
        if (t) SDL_DestroyTexture(t);
    tex.bands.clear();
}

bool SdlRenderer::makeBand(PageTex& tex, size_t i) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tex.width,
                          tex.bandBottom(i) - tex.bandTop(i));
    if (!t) return false;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    tex.bands.push_back(t);
    return true;
}

void SdlRenderer::fillBand(PageTex& tex, size_t i, const PagePixels& px, int from, int to) {
    int top = tex.bandTop(i);
    SDL_Rect rows{0, from - top, tex.width, to - from};
    SDL_UpdateTexture(tex.bands[i], &rows, px.rgba + static_cast<size_t>(from) * px.width * 4,
                      px.width * 4);
}

bool SdlRenderer::Upload::ready(bool wait) {
    if (!shrinking.valid()) return true;
    if (!wait && shrinking.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    shrunk = shrinking.get();
    px = {shrunk.data(), tex.width, tex.height, nullptr, false};  // the full page is freed
    return true;
}

// Pages of the 2x atlas drawn at, say, 1.55 pixels per unit (a 1280 x 720 window) go up at
// that scale: the same sharpness on screen for about 60 % of the memory.
// The factor goes up in steps of 1/32 (never below what the window draws), so that dragging
// the window's edge makes the pages again only every few percent of scale.
double SdlRenderer::shrinkFor(int scale) const {
    constexpr double kShrinkBelow = 0.9;  // closer to the atlas scale: not worth a resample
    double f = std::ceil(drawScale_ / (scale + 1) * 32) / 32;
    return drawScale_ > 0 && f < kShrinkBelow ? f : 1;
}

bool SdlRenderer::current(const PageTex& tex, int scale) const {
    return tex.shrink == shrinkFor(scale);
}

SdlRenderer::PageTex SdlRenderer::sizedFor(const PagePixels& px, int scale,
                                           std::unique_ptr<PageShrink>& shrink) const {
    PageTex tex;
    tex.pageW = tex.width = px.width;
    tex.pageH = tex.height = px.height;
    tex.shrink = shrinkFor(scale);
    shrink.reset();
    if (tex.shrink < 1) {
        tex.width = std::max(1, static_cast<int>(std::ceil(px.width * tex.shrink)));
        tex.height = std::max(1, static_cast<int>(std::ceil(px.height * tex.shrink)));
        shrink = std::make_unique<PageShrink>(px.width, px.height, tex.width, tex.height);
    }
    return tex;
}

void SdlRenderer::store(const PageKey& key, PageTex tex) {
    auto [it, added] = pageTextures_.try_emplace(key);
    if (!added) destroy(it->second);
    it->second = std::move(tex);
}

SdlRenderer::PageTex SdlRenderer::makePage(const PagePixels& px, int scale) {
    std::unique_ptr<PageShrink> shrink;
    PageTex tex = sizedFor(px, scale, shrink);
    std::vector<std::uint8_t> shrunk;
    PagePixels from = px;
    if (shrink) {
        shrunk = shrink->all(px.rgba, kShrinkThreads);
        from = {shrunk.data(), tex.width, tex.height, nullptr, false};
    }
    for (size_t i = 0; i < tex.bandCount(); ++i) {
        if (!makeBand(tex, i)) {
            destroy(tex);
            return tex;
        }
        fillBand(tex, i, from, tex.bandTop(i), tex.bandBottom(i));
    }
    return tex;
}

bool SdlRenderer::preload(int atlas, int pageCount) {
    bool done = true;
    int scale = scaleIndex();
    for (int p = 0; p < pageCount; ++p) {
        PageKey k{atlas, scale, p};
        if (auto it = pageTextures_.find(k);
            it != pageTextures_.end() && (it->second.bands.empty() || current(it->second, scale)))
            continue;
        if (std::any_of(uploads_.begin(), uploads_.end(),
                        [&](const Upload& u) { return !(u.key < k) && !(k < u.key); })) {
            done = false;
            continue;
        }
        PagePixels px = pages_(atlas, scale, p);
        if (px.pending) {
            done = false;
            continue;
        }
        if (!px.rgba || px.width <= 0 || px.height <= 0) {
            store(k, {});
            continue;
        }
        Upload u{k, std::move(px), {}, 0, 0, {}, {}};
        std::unique_ptr<PageShrink> shrink;
        u.tex = sizedFor(u.px, scale, shrink);
        u.row = u.tex.bandTop(0);
        if (shrink && u.px.keep) {  // off this thread; the task holds the pixels
            u.shrinking =
                std::async(std::launch::async,
                           [s = std::shared_ptr<PageShrink>(std::move(shrink)), keep = u.px.keep,
                            rgba = u.px.rgba] { return s->all(rgba, kShrinkThreads); });
        } else if (shrink) {
            u.shrunk = shrink->all(u.px.rgba, kShrinkThreads);
            u.px = {u.shrunk.data(), u.tex.width, u.tex.height, nullptr, false};
        }
        uploads_.push_back(std::move(u));
        done = false;
    }
    return done;
}

// Each slice makes one band, or fills rows of it, until `ms` have passed; a page still being
// shrunk waits while the ones after it go up.
void SdlRenderer::uploadSlice(double ms) {
    Uint64 start = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while ((SDL_GetPerformanceCounter() - start) * 1000.0 / freq < ms) {
        auto it = std::find_if(uploads_.begin(), uploads_.end(),
                               [](Upload& u) { return u.ready(false); });
        if (it == uploads_.end()) return;
        Upload& u = *it;
        if (u.tex.bands.size() <= u.band) {
            if (!makeBand(u.tex, u.band)) {
                destroy(u.tex);
                store(u.key, {});
                uploads_.erase(it);
            }
            continue;
        }
        int to = std::min(u.row + 128, u.tex.bandBottom(u.band));
        fillBand(u.tex, u.band, u.px, u.row, to);
        u.row = to;
        if (u.row < u.tex.bandBottom(u.band)) continue;
        if (++u.band < u.tex.bandCount()) {
            u.row = u.tex.bandTop(u.band);
            continue;
        }
        store(u.key, std::move(u.tex));
        uploads_.erase(it);  // the pixels are freed here
    }
}

bool SdlRenderer::finishUpload(const PageKey& key) {
    for (size_t i = 0; i < uploads_.size(); ++i) {
        Upload& u = uploads_[i];
        if (u.key < key || key < u.key) continue;
        destroy(u.tex);
        u.ready(true);  // the pixels, at the texture's size
        PageTex tex = u.tex;
        for (size_t b = 0; b < tex.bandCount(); ++b) {
            if (!makeBand(tex, b)) {
                destroy(tex);
                break;
            }
            fillBand(tex, b, u.px, tex.bandTop(b), tex.bandBottom(b));
        }
        store(u.key, std::move(tex));
        uploads_.erase(uploads_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}

// A texture made for another window scale stands in while the page is decoded again.
const SdlRenderer::PageTex* SdlRenderer::pageTexture(int atlas, int scale, int page) {
    PageKey key{atlas, scale, page};
    auto it = pageTextures_.find(key);
    if (it != pageTextures_.end() && (it->second.bands.empty() || current(it->second, scale)))
        return it->second.bands.empty() ? nullptr : &it->second;
    for (int p = 0;; ++p) {
        PageKey k{atlas, scale, p};
        auto has = pageTextures_.find(k);
        if ((has != pageTextures_.end() &&
             (has->second.bands.empty() || current(has->second, scale))) ||
            finishUpload(k))
            continue;
        PagePixels px = pages_(atlas, scale, p);
        if (px.pending) {
            if (p == page) incomplete_ = true;
            if (p >= page) break;
            continue;
        }
        if (!px.rgba || px.width <= 0 || px.height <= 0) {
            if (p >= page) break;
            store(k, {});
            continue;
        }
        store(k, makePage(px, scale));
    }
    auto found = pageTextures_.find(key);
    return found == pageTextures_.end() || found->second.bands.empty() ? nullptr : &found->second;
}

void SdlRenderer::drawRegion(const PageTex& tex, const TextureRegion& r, const DrawItem& item) {
    const Rect& b = item.drawing->bounds;
    float u0 = static_cast<float>(r.x) / tex.pageW;
    float u1 = static_cast<float>(r.x + r.w) / tex.pageW;
    // The region's rows in texture rows (the same unless the page was shrunk).
    double sy = static_cast<double>(tex.height) / tex.pageH;
    double top = r.y * sy, bottom = (r.y + r.h) * sy;
    for (auto i = static_cast<size_t>(top / kBandRows); i < tex.bands.size(); ++i) {
        double cutTop = static_cast<double>(i) * kBandRows, cutBottom = cutTop + kBandRows;
        double y0 = std::max(top, cutTop), y1 = std::min(bottom, cutBottom);
        if (y0 >= y1) break;
        double t0 = (y0 - top) / (bottom - top), t1 = (y1 - top) / (bottom - top);
        Rect part{b.x, b.y + t0 * b.h, b.w, (t1 - t0) * b.h};
        auto bandTop = static_cast<float>(tex.bandTop(i));
        float bandH = static_cast<float>(tex.bandBottom(i)) - bandTop;
        drawQuad(tex.bands[i], u0, (static_cast<float>(y0) - bandTop) / bandH, u1,
                 (static_cast<float>(y1) - bandTop) / bandH, item, part);
    }
}

// A copy of the drawing's pixels with the colour matrix applied, cached per matrix.
SDL_Texture* SdlRenderer::tintedTexture(const DrawItem& item, int scale, const TextureRegion& r) {
    TintKey key{item.drawing, scale, hashMatrix(item.color)};
    auto it = tinted_.find(key);
    if (it != tinted_.end()) return it->second;
    PageKey pk{item.drawing->atlas, scale, r.page};
    if (pk.atlas != tintPageKey_.atlas || pk.scale != tintPageKey_.scale ||
        pk.page != tintPageKey_.page) {
        tintPage_ = pages_(pk.atlas, pk.scale, pk.page);
        tintPageKey_ = pk;
    }
    const PagePixels& px = tintPage_;
    if (px.pending) {  // not decoded yet: try again on a later frame
        incomplete_ = true;
        tintPageKey_ = {-1, -1, -1};
        tintPage_ = {};
        return nullptr;
    }
    SDL_Texture* tex = nullptr;
    if (px.rgba && r.w > 0 && r.h > 0 && r.x + r.w <= px.width && r.y + r.h <= px.height) {
        std::vector<std::uint8_t> out(static_cast<size_t>(r.w) * r.h * 4);
        for (int y = 0; y < r.h; ++y) {
            const std::uint8_t* src = px.rgba + (static_cast<size_t>(r.y + y) * px.width + r.x) * 4;
            std::uint8_t* dst = out.data() + static_cast<size_t>(y) * r.w * 4;
            for (int x = 0; x < r.w; ++x) {
                auto c = item.color.apply(
                    {src[0] / 255.0, src[1] / 255.0, src[2] / 255.0, src[3] / 255.0});
                for (int k = 0; k < 4; ++k)
                    dst[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255));
                src += 4;
                dst += 4;
            }
        }
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, r.w,
                                r.h);
        if (tex) {
            SDL_UpdateTexture(tex, nullptr, out.data(), r.w * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
    }
    tinted_[key] = tex;
    return tex;
}

int SdlRenderer::chooseScale(const DrawItem& item) const {
    const auto& regions = item.drawing->regions;
    if (regions.size() < 2) return 0;
    double s = drawScale_ > 0 ? drawScale_ : std::sqrt(std::fabs(item.transform.determinant()));
    return s > 1.25 ? 1 : 0;
}

const SdlRenderer::PageTex* SdlRenderer::existingTexture(int atlas, int scale, int page) const {
    auto it = pageTextures_.find({atlas, scale, page});
    return it == pageTextures_.end() || it->second.bands.empty() ? nullptr : &it->second;
}

void SdlRenderer::dropOtherScales(int keepScale) {
    for (auto it = pageTextures_.begin(); it != pageTextures_.end();) {
        if (it->first.scale != keepScale) {
            destroy(it->second);
            it = pageTextures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = tinted_.begin(); it != tinted_.end();) {
        if (it->first.scale != keepScale) {
            if (it->second) SDL_DestroyTexture(it->second);
            it = tinted_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1,
                           const DrawItem& item, const Rect& b) {
    Point p[4] = {item.transform.apply({b.x, b.y}), item.transform.apply({b.right(), b.y}),
                  item.transform.apply({b.right(), b.bottom()}),
                  item.transform.apply({b.x, b.bottom()})};
    Uint8 a = static_cast<Uint8>(std::lround(std::clamp(item.alpha, 0.0, 1.0) * 255));
    SDL_Color c{255, 255, 255, a};
    SDL_Vertex v[4] = {
        {{static_cast<float>(p[0].x), static_cast<float>(p[0].y)}, c, {u0, v0}},
        {{static_cast<float>(p[1].x), static_cast<float>(p[1].y)}, c, {u1, v0}},
        {{static_cast<float>(p[2].x), static_cast<float>(p[2].y)}, c, {u1, v1}},
        {{static_cast<float>(p[3].x), static_cast<float>(p[3].y)}, c, {u0, v1}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void SdlRenderer::drawText(const TextItem& t) {
    if (t.text.empty() || fontPath_.empty()) return;
    int px = std::max(
        4, static_cast<int>(std::lround(t.size * std::sqrt(std::fabs(t.transform.determinant())))));
    auto key = std::make_tuple(t.text, px, t.rgba);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        auto& slot = fonts_[px];
        if (!slot) slot = TTF_OpenFont(fontPath_.c_str(), px);
        TextTex tt{nullptr, 0, 0};
        if (slot) {
            SDL_Color col{static_cast<Uint8>(t.rgba >> 24), static_cast<Uint8>(t.rgba >> 16),
                          static_cast<Uint8>(t.rgba >> 8), 255};
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(slot), t.text.c_str(), col)) {
                tt = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
                SDL_FreeSurface(s);
            }
        }
        it = texts_.emplace(key, tt).first;
    }
    if (!it->second.tex) return;
    double scale = std::sqrt(std::fabs(t.transform.determinant()));
    double w = it->second.w / scale, h = it->second.h / scale;  // in the text's own units
    double x0 = 0;
    if (t.width > 0 && t.align == 1) x0 = (t.width - w) / 2;
    if (t.width > 0 && t.align == 2) x0 = t.width - w;
    Point p[4] = {t.transform.apply({x0, 0}), t.transform.apply({x0 + w, 0}),
                  t.transform.apply({x0 + w, h}), t.transform.apply({x0, h})};
    Uint8 a = static_cast<Uint8>(std::lround(std::clamp(t.alpha, 0.0, 1.0) * (t.rgba & 255)));
    SDL_Color c{255, 255, 255, a};
    SDL_Vertex v[4] = {
        {{static_cast<float>(p[0].x), static_cast<float>(p[0].y)}, c, {0, 0}},
        {{static_cast<float>(p[1].x), static_cast<float>(p[1].y)}, c, {1, 0}},
        {{static_cast<float>(p[2].x), static_cast<float>(p[2].y)}, c, {1, 1}},
        {{static_cast<float>(p[3].x), static_cast<float>(p[3].y)}, c, {0, 1}},
    };
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, it->second.tex, v, 4, idx, 6);
}

void SdlRenderer::setClip(bool clipped, const Rect& r) {
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
               static_cast<int>(std::ceil(r.right()) - std::floor(r.x)),
               static_cast<int>(std::ceil(r.bottom()) - std::floor(r.y))};
    if (c.w <= 0 || c.h <= 0) c = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderer::render(const DrawList& list, std::uint32_t bg) {
    incomplete_ = false;
    bool usedFallback = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255, 255);
    SDL_RenderClear(renderer_);
    for (int entry : list.order) {
        if (entry < 0) {
            const TextItem& t = list.texts[static_cast<size_t>(-1 - entry)];
            setClip(false, {});
            drawText(t);
            continue;
        }
        const DrawItem& item = list.items[static_cast<size_t>(entry)];
        setClip(item.clipped, item.clip);
        if (!item.drawing || item.drawing->regions.empty() || item.drawing->atlas < 0) continue;
        int scale = chooseScale(item);
        const TextureRegion& r = item.drawing->regions[static_cast<size_t>(scale)];
        if (r.page < 0 || r.w <= 0) continue;
        if (item.hasColor && !item.color.isIdentity()) {
            if (SDL_Texture* t = tintedTexture(item, scale, r))
                drawQuad(t, 0, 0, 1, 1, item, item.drawing->bounds);
            continue;
        }
        bool wasIncomplete = incomplete_;
        incomplete_ = false;
        const PageTex* tex = pageTexture(item.drawing->atlas, scale, r.page);
        bool pending = incomplete_;
        incomplete_ = incomplete_ || wasIncomplete;
        int other = 1 - scale;
        if (!tex && pending && static_cast<size_t>(other) < item.drawing->regions.size()) {
            // Still decoding (the window's scale changed): the other scale stands in.
            const TextureRegion& ro = item.drawing->regions[static_cast<size_t>(other)];
            if (const PageTex* t =
                    ro.page >= 0 ? existingTexture(item.drawing->atlas, other, ro.page) : nullptr)
                drawRegion(*t, ro, item);
            continue;
        }
        if (!tex && scale > 0 && !pending) {  // too large for this GPU: the 1x atlas still draws
            usedFallback = true;
            const TextureRegion& r0 = item.drawing->regions[0];
            if (const PageTex* t = pageTexture(item.drawing->atlas, 0, r0.page))
                drawRegion(*t, r0, item);
            continue;
        }
        if (tex) drawRegion(*tex, r, item);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Everything drew at the window's scale: the other scale's stand-ins can go.
    if (!incomplete_ && !usedFallback && otherScalesLeft_ && drawScale_ > 0) {
        dropOtherScales(drawScale_ > 1.25 ? 1 : 0);
        otherScalesLeft_ = false;
    }
}

}  // namespace pc
