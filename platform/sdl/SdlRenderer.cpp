#include "platform/sdl/SdlRenderer.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pc {

namespace {

// Coefficients are rounded to steps of 1/4096 first, so tiny differences share one copy: 0.5 and
// 0.50001 both become 2048. The cache key holds this hash and not the matrix, so matrices with
// equal hashes also share a copy.
std::size_t hashMatrix(const ColorMatrix& m) {
    std::size_t h = 1469598103934665603ull;
    for (double v : m.m) {
        long long q = std::llround(v * 4096.0);
        h = (h ^ static_cast<std::size_t>(q)) * 1099511628211ull;
    }
    return h;
}

// Recolouring runs on the main thread: a frame that needs many copies makes them over a few
// loop turns instead of in one long one.
constexpr double kTintMsPerPrepare = 10;

}  // namespace

// The SDL renderer is borrowed: it is not destroyed here and must outlive this object, whose
// destructor still frees textures made with it.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, PageSource pages, std::string fontPath)
    : renderer_(renderer), pages_(std::move(pages)), fontPath_(std::move(fontPath)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!TTF_WasInit()) TTF_Init();
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : pageTextures_) destroy(t);
    for (auto& u : uploads_) destroy(u.tex);
    for (auto& [k, t] : tinted_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_)
        if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto& [k, f] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(f));
}

// Looks in the cheapest place first: pages kept for recolouring, then uploads under way, then the
// page source. Pixels taken from an upload carry the page's full size along, because the region
// coordinates are in that size even when the pixels were shrunk.
PagePixels SdlRenderer::tintPixels(const PageKey& key) {
    if (auto t = tintPages_.find(key); t != tintPages_.end()) return t->second;
    for (Upload& u : uploads_)  // on its way up: the same pixels
        if (u.key == key && u.ready(false)) {
            PagePixels px = u.px;
            px.shrink = u.tex.shrink;
            px.pageWidth = u.tex.pageW;
            px.pageHeight = u.tex.pageH;
            return px;
        }
    PagePixels px = pages_(key.atlas, key.scale, key.page, shrinkFor(key.atlas, key.scale));
    // A pending or failed answer is not kept, so a later call asks the source again.
    if (!px.pending && px.rgba) {
        tintPages_[key] = px;
    }
    return px;
}

// A copy of the drawing's pixels with the colour matrix applied, cached per matrix. Made from
// the page's pixels at the size they come in (shrunk to the window's scale when they are).
bool SdlRenderer::tintReady(const DrawItem& item, int scale, const TextureRegion& r) {
    // True means the matter is settled, either with a copy or with a null entry for one that
    // cannot be made. False means a later prepare() has to try again.
    TintKey key{item.drawing, scale, hashMatrix(item.color)};
    if (tinted_.count(key)) {
        budget_.use(key);
        return true;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Checked before a copy is begun, never during one, so a copy started just under the limit
    // still runs to its end. Cached copies were answered above and are not held back by it.
    if ((SDL_GetPerformanceCounter() - tintStart_) * 1000.0 / freq > kTintMsPerPrepare)
        return false;  // the next call goes on
    PageKey pk{item.drawing->atlas, scale, r.page};
    PagePixels px = tintPixels(pk);
    if (px.pending) return false;
    TintTex out;
    if (!px.rgba) {  // the page does not decode: not asked again
        tinted_[key] = out;
        return true;
    }
    // A page size of 0 means the pixels come at full size.
    int pageW = px.pageWidth > 0 ? px.pageWidth : px.width;
    int pageH = px.pageHeight > 0 ? px.pageHeight : px.height;
    // A region reaching past the page's right or bottom edge gets no copy, as the loop below would
    // read outside the pixels.
    if (r.w > 0 && r.h > 0 && r.x + r.w <= pageW && r.y + r.h <= pageH) {
        // The region in the pixels' own size, widened to whole pixels.
        double sx = static_cast<double>(px.width) / pageW,
               sy = static_cast<double>(px.height) / pageH;
        double fx0 = r.x * sx, fx1 = (r.x + r.w) * sx, fy0 = r.y * sy, fy1 = (r.y + r.h) * sy;
        int x0 = static_cast<int>(std::floor(fx0)), y0 = static_cast<int>(std::floor(fy0));
        int x1 = std::min(px.width, static_cast<int>(std::ceil(fx1)));
        int y1 = std::min(px.height, static_cast<int>(std::ceil(fy1)));
        int w = std::max(1, x1 - x0), h = std::max(1, y1 - y0);
        std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            // Source rows are a whole page wide, while the copy's rows hold just the region.
            const std::uint8_t* src = px.rgba + (static_cast<size_t>(y0 + y) * px.width + x0) * 4;
            std::uint8_t* dst = pixels.data() + static_cast<size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                auto c = item.color.apply(
                    {src[0] / 255.0, src[1] / 255.0, src[2] / 255.0, src[3] / 255.0});
                for (int k = 0; k < 4; ++k)
                    dst[k] = static_cast<std::uint8_t>(std::lround(c[k] * 255));
                src += 4;
                dst += 4;
            }
        }
        // On a little-endian machine this format is the byte order R, G, B, A, the order written
        // above.
        out.tex =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (out.tex) {
            SDL_UpdateTexture(out.tex, nullptr, pixels.data(), w * 4);
            SDL_SetTextureBlendMode(out.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(out.tex, SDL_ScaleModeLinear);
            // Undoes the widening to whole pixels: a region at x = 101, 51 wide, on a page halved
            // to 0.5 spans 50.5 to 76, so the copy holds columns 50 to 75 and u runs from 0.5 / 26
            // to 1.
            out.u0 = static_cast<float>((fx0 - x0) / w);
            out.u1 = static_cast<float>((fx1 - x0) / w);
            out.v0 = static_cast<float>((fy0 - y0) / h);
            out.v1 = static_cast<float>((fy1 - y0) / h);
            budget_.add(key, pixels.size());
            budget_.use(key);
        }
    }
    tinted_[key] = out;  // a null texture: cannot be made, not asked again
    return true;
}

// Text is rasterised at the size it appears on screen, so it is not stretched afterwards: size 20
// under a 1.5 times transform is rendered at 30 pixels. The pointer returned leads into the cache
// and is good only while that entry stays there.
const SdlRenderer::TextTex* SdlRenderer::textTexture(const TextItem& t) {
    if (t.text.empty() || fontPath_.empty()) return nullptr;
    int px = std::max(
        4, static_cast<int>(std::lround(t.size * std::sqrt(std::fabs(t.transform.determinant())))));
    TextKey key{t.text, px, t.rgba};
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        auto& slot = fonts_[px];
        if (!slot) slot = TTF_OpenFont(fontPath_.c_str(), px);
        TextTex tt{nullptr, 0, 0};
        if (slot) {
            // The colour is packed with red in the top byte. Its alpha, the low byte, is left out
            // here and applied by drawText().
            SDL_Color col{static_cast<Uint8>(t.rgba >> 24), static_cast<Uint8>(t.rgba >> 16),
                          static_cast<Uint8>(t.rgba >> 8), 255};
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(slot), t.text.c_str(), col)) {
                tt = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
                SDL_FreeSurface(s);
            }
        }
        // Kept even when rendering failed, so the same text is not tried every frame. The budget
        // knows a text by the address of its key, so the map must not move its keys.
        it = texts_.emplace(key, tt).first;
        budget_.add(&it->first, static_cast<std::size_t>(tt.w) * tt.h * 4);
    }
    budget_.use(&it->first);
    return it->second.tex ? &it->second : nullptr;
}

bool SdlRenderer::prepare(const DrawList& list) {
    preparedList_ = &list;
    budget_.beginFrame(nowMs());
    wanted_.clear();
    tintStart_ = SDL_GetPerformanceCounter();
    bool whole = true, complete = true, tintsMade = true;
    for (int entry : list.order) {
        // Negative entries are texts, counted from -1: entry -1 is texts[0] and -3 is texts[2].
        if (entry < 0) {
            textTexture(list.texts[static_cast<size_t>(-1 - entry)]);
            continue;
        }
        const DrawItem& item = list.items[static_cast<size_t>(entry)];
        if (!item.drawing || item.drawing->regions.empty() || item.drawing->atlas < 0) continue;
        int scale = chooseScale(item);
        const auto& regions = item.drawing->regions;
        const TextureRegion& r = regions[static_cast<size_t>(scale)];
        if (r.page < 0 || r.w <= 0) continue;
        // An identity matrix changes nothing, so such an item draws straight from the page and
        // needs no copy.
        if (item.hasColor && !item.color.isIdentity()) {
            if (!tintReady(item, scale, r)) whole = complete = tintsMade = false;
            continue;
        }
        int atlas = item.drawing->atlas;
        PageKey key{atlas, scale, r.page};
        Have have = want(key);
        if (have == Have::Failed && scale > 0 && regions[0].page >= 0) {  // too large for this GPU
            key = {atlas, 0, regions[0].page};
            have = want(key);
        }
        // A page that failed counts as settled too: waiting would not bring it.
        if (have != Have::Missing) continue;
        complete = false;
        if (drawable(key)) continue;  // made for another factor: stands in meanwhile
        // Still on its way: a texture made for the other scale stands in meanwhile.
        auto other = static_cast<size_t>(1 - scale);
        PageKey standIn{atlas, static_cast<int>(other),
                        other < regions.size() ? regions[other].page : -1};
        if (standIn.page < 0 || !budget_.use(standIn)) whole = false;
    }
    // Until then the pages are kept between calls, so copies put off by the time limit need not
    // fetch them again.
    if (tintsMade) {  // every copy made: the pages' pixels are no longer needed here
        tintPages_.clear();
    }
    // Pages still on their way that this frame does not draw (a screen already left) stop.
    if (complete)
        for (auto it = uploads_.begin(); it != uploads_.end();) {
            if (wanted_.count(it->key)) {
                ++it;
            } else {
                destroy(it->tex);
                it = uploads_.erase(it);
            }
        }
    return whole;
}

// A page texture is stored as bands of kBandRows rows, so a region crossing a border is drawn as
// one quad per band. If kBandRows were 256, texture rows 200 to 300 would be cut at 256, and the
// two quads would take 56 and 44 hundredths of the bounds' height.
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
        // v is measured from the band texture's own first row and height, which need not be the
        // cut lines.
        auto bandTop = static_cast<float>(tex.bandTop(i));
        float bandH = static_cast<float>(tex.bandBottom(i)) - bandTop;
        drawQuad(tex.bands[i], u0, (static_cast<float>(y0) - bandTop) / bandH, u1,
                 (static_cast<float>(y1) - bandTop) / bandH, item, part);
    }
}

// Returns whether the item now looks as good as it will get; false makes render() set incomplete_.
// A page that failed at every usable scale therefore returns true though nothing is drawn, since
// no later frame could do better.
bool SdlRenderer::drawItem(const DrawItem& item, int scale, const TextureRegion& r) {
    int atlas = item.drawing->atlas;
    const auto& regions = item.drawing->regions;
    PageKey key{atlas, scale, r.page};
    if (const PageTex* t = drawable(key)) {
        drawRegion(*t, r, item);
        return current(*t, atlas, scale);
    }
    if (failed(key)) {  // too large for this GPU: the 1x atlas still draws
        if (scale == 0 || regions[0].page < 0) return true;
        PageKey first{atlas, 0, regions[0].page};
        if (const PageTex* t = drawable(first)) {
            drawRegion(*t, regions[0], item);
            return current(*t, atlas, 0);
        }
        return failed(first);
    }
    // Still on its way: a texture made for the other scale stands in.
    auto other = static_cast<size_t>(1 - scale);
    if (other < regions.size() && regions[other].page >= 0)
        if (const PageTex* t = drawable({atlas, static_cast<int>(other), regions[other].page}))
            drawRegion(*t, regions[other], item);
    return false;
}

// Gives the index of the region to use, 1 only if there is a second one. The scale known for the
// atlas wins; otherwise it comes from the transform's area: doubling both sides gives determinant
// 4 and s = 2, so index 1, while 1.2 times stays at 0.
int SdlRenderer::chooseScale(const DrawItem& item) const {
    const auto& regions = item.drawing->regions;
    if (regions.size() < 2) return 0;
    double drawn = drawScaleOf(item.drawing->atlas);
    double s = drawn > 0 ? drawn : std::sqrt(std::fabs(item.transform.determinant()));
    return s > 1.25 ? 1 : 0;
}

void SdlRenderer::drawQuad(SDL_Texture* tex, float u0, float v0, float u1, float v1,
                           const DrawItem& item, const Rect& b) {
    // Corners go clockwise from the top left in the item's own space, matching the texture
    // coordinates below; the indices split them into two triangles. Moving each corner separately
    // lets rotated and skewed items draw correctly.
    Point p[4] = {item.transform.apply({b.x, b.y}), item.transform.apply({b.right(), b.y}),
                  item.transform.apply({b.right(), b.bottom()}),
                  item.transform.apply({b.x, b.bottom()})};
    Uint8 a = static_cast<Uint8>(std::lround(std::clamp(item.alpha, 0.0, 1.0) * 255));
    // White leaves the texture's colours as they are, so only alpha has an effect.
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
    const TextTex* tt = textTexture(t);
    if (!tt) return;
    double scale = std::sqrt(std::fabs(t.transform.determinant()));
    // Dividing by the scale undoes the enlargement from textTexture(): 60 pixels at scale 1.5 are
    // 40 units. In a box 100 wide, align 1 then starts at 30 and align 2 at 60.
    double w = tt->w / scale, h = tt->h / scale;  // in the text's own units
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
    SDL_RenderGeometry(renderer_, tt->tex, v, 4, idx, 6);
}

void SdlRenderer::setClip(bool clipped, const Rect& r) {
    if (!clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds outwards so partly covered pixels stay visible: 10.3 to 20.2 becomes x = 10, width
    // 11.
    SDL_Rect c{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
               static_cast<int>(std::ceil(r.right()) - std::floor(r.x)),
               static_cast<int>(std::ceil(r.bottom()) - std::floor(r.y))};
    // An empty rectangle still clips, hiding everything, whereas null would switch clipping off.
    if (c.w <= 0 || c.h <= 0) c = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderer::render(const DrawList& list, std::uint32_t bg) {
    // Lists are told apart by address, so one must not change between prepare() and render().
    // Clearing the pointer makes the next render() prepare again unless the caller has done so.
    if (preparedList_ != &list) prepare(list);
    preparedList_ = nullptr;
    incomplete_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, (bg >> 16) & 255, (bg >> 8) & 255, bg & 255, 255);
    SDL_RenderClear(renderer_);
    for (int entry : list.order) {
        if (entry < 0) {
            const TextItem& t = list.texts[static_cast<size_t>(-1 - entry)];
            // Texts are not clipped, so the clip left by the item before must be lifted.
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
            // No entry means the copy is still to come, so the frame is incomplete. An entry with
            // a null texture draws nothing and leaves the frame complete.
            auto it = tinted_.find({item.drawing, scale, hashMatrix(item.color)});
            if (it == tinted_.end())
                incomplete_ = true;
            else if (const TintTex& t = it->second; t.tex)
                drawQuad(t.tex, t.u0, t.v0, t.u1, t.v1, item, item.drawing->bounds);
            continue;
        }
        if (!drawItem(item, scale, r)) incomplete_ = true;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Comes after the last draw call, because the loop above still needs the cached textures.
    trim();
}

}  // namespace pc
