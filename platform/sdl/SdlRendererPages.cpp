#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

// The page textures: which are kept, how missing ones are asked for and how they go up.
namespace pc {

std::size_t SdlRenderer::PageTex::bytes() const {
    std::size_t rows = 0;
    for (size_t i = 0; i < bands.size(); ++i)
        rows += static_cast<std::size_t>(bandBottom(i) - bandTop(i));
    return rows * static_cast<std::size_t>(width) * 4;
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
            budget_.remove(it->first);
            destroy(it->second);
            it = pageTextures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = tintPages_.begin(); it != tintPages_.end();)
        it = it->first.atlas == atlas ? tintPages_.erase(it) : std::next(it);
    for (auto it = tinted_.begin(); it != tinted_.end();) {
        if (it->first.drawing->atlas == atlas) {
            budget_.remove(it->first);
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = tinted_.erase(it);
        } else {
            ++it;
        }
    }
}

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
double SdlRenderer::shrinkFactor(double drawScale, int scale) {
    constexpr double kShrinkBelow = 0.9;  // closer to the atlas scale: not worth a resample
    double f = std::ceil(drawScale / (scale + 1) * 32) / 32;
    return drawScale > 0 && f < kShrinkBelow ? f : 1;
}

bool SdlRenderer::current(const PageTex& tex, int atlas, int scale) const {
    return tex.shrink == shrinkFor(atlas, scale);
}

SdlRenderer::PageTex SdlRenderer::sizedFor(const PagePixels& px, int atlas, int scale,
                                           std::unique_ptr<PageShrink>& shrink) const {
    PageTex tex;
    tex.width = px.width;
    tex.height = px.height;
    tex.pageW = px.pageWidth > 0 ? px.pageWidth : px.width;
    tex.pageH = px.pageHeight > 0 ? px.pageHeight : px.height;
    tex.shrink = px.shrink;
    shrink.reset();
    double want = shrinkFor(atlas, scale);
    if (px.shrink == 1 && want < 1) {  // the page as decoded: shrunk here
        tex.shrink = want;
        tex.width = PageShrink::shrunkSize(px.width, want);
        tex.height = PageShrink::shrunkSize(px.height, want);
        shrink = std::make_unique<PageShrink>(px.width, px.height, tex.width, tex.height);
    }
    return tex;
}

void SdlRenderer::store(const PageKey& key, PageTex tex) {
    auto [it, added] = pageTextures_.try_emplace(key);
    if (!added) destroy(it->second);
    it->second = std::move(tex);
    if (it->second.bands.empty()) {
        budget_.remove(key);  // not drawable: kept as a mark, costs nothing
        return;
    }
    budget_.add(key, it->second.bytes());
    if (wanted_.count(key)) budget_.use(key);
}

void SdlRenderer::free(const TexKey& key) {
    if (const auto* page = std::get_if<PageKey>(&key)) {
        if (auto it = pageTextures_.find(*page); it != pageTextures_.end()) {
            destroy(it->second);
            pageTextures_.erase(it);
        }
    } else if (const auto* tint = std::get_if<TintKey>(&key)) {
        if (auto it = tinted_.find(*tint); it != tinted_.end()) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            tinted_.erase(it);
        }
    } else if (const auto* text = std::get_if<const TextKey*>(&key)) {
        if (auto it = texts_.find(**text); it != texts_.end()) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            texts_.erase(it);
        }
    }
}

void SdlRenderer::trim() {
    for (const TexKey& key : budget_.evict(nowMs())) free(key);
}

bool SdlRenderer::hasPage(int atlas, int scale, int page) const {
    return drawable({atlas, scale, page}) != nullptr;
}

SdlRenderer::PageTex SdlRenderer::makePage(const PagePixels& px, int atlas, int scale) {
    std::unique_ptr<PageShrink> shrink;
    PageTex tex = sizedFor(px, atlas, scale, shrink);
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

const SdlRenderer::PageTex* SdlRenderer::drawable(const PageKey& key) const {
    auto it = pageTextures_.find(key);
    return it == pageTextures_.end() || it->second.bands.empty() ? nullptr : &it->second;
}

bool SdlRenderer::failed(const PageKey& key) const {
    auto it = pageTextures_.find(key);
    return it != pageTextures_.end() && it->second.bands.empty();
}

SdlRenderer::Have SdlRenderer::want(const PageKey& key) {
    wanted_.insert(key);
    auto it = pageTextures_.find(key);
    if (it != pageTextures_.end()) {
        if (it->second.bands.empty()) return Have::Failed;
        budget_.use(key);  // drawn, at least as a stand-in
        if (current(it->second, key.atlas, key.scale)) return Have::Ready;
    }
    return request(key);
}

SdlRenderer::Have SdlRenderer::request(const PageKey& key) {
    if (std::any_of(uploads_.begin(), uploads_.end(),
                    [&](const Upload& u) { return u.key == key; }))
        return Have::Missing;
    PagePixels px;
    if (auto t = tintPages_.find(key); t != tintPages_.end() && t->second.keep)
        px = t->second;  // decoded for recolouring already: the same pixels go up
    else
        px = pages_(key.atlas, key.scale, key.page, shrinkFor(key.atlas, key.scale));
    if (px.pending) return Have::Missing;
    if (!px.rgba || px.width <= 0 || px.height <= 0) {
        store(key, {});
        return Have::Failed;
    }
    if (!px.keep) {  // the source's own pixels, good for this call only: up at once
        store(key, makePage(px, key.atlas, key.scale));
        return drawable(key) ? Have::Ready : Have::Failed;
    }
    Upload u{key, std::move(px), {}, 0, 0, {}, {}};
    std::unique_ptr<PageShrink> shrink;
    u.tex = sizedFor(u.px, key.atlas, key.scale, shrink);
    u.row = u.tex.bandTop(0);
    if (shrink)  // off this thread; the task holds the pixels
        u.shrinking =
            std::async(std::launch::async,
                       [s = std::shared_ptr<PageShrink>(std::move(shrink)), keep = u.px.keep,
                        rgba = u.px.rgba] { return s->all(rgba, kShrinkThreads); });
    uploads_.push_back(std::move(u));
    return Have::Missing;
}

// Each slice makes one band, or fills rows of it, until `ms` have passed; a page still being
// shrunk waits while the ones after it go up. A finished page may let the budget free others.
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
        trim();
    }
}

}  // namespace pc
