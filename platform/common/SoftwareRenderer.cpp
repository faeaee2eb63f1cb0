#include "platform/common/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/common/FontRasterizer.h"

namespace pc {

namespace {

// Blends a straight-alpha colour (0..1 channels) over a straight-alpha target pixel.
inline void blendOver(std::uint8_t* dst, const std::array<double, 4>& c) {
    double sa = c[3];
    if (sa <= 0) return;
    double da = dst[3] / 255.0;
    double oa = sa + da * (1 - sa);
    for (int i = 0; i < 3; ++i) {
        double v = (c[i] * sa + (dst[i] / 255.0) * da * (1 - sa)) / oa;
        dst[i] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5);
    }
    dst[3] = static_cast<std::uint8_t>(std::clamp(oa, 0.0, 1.0) * 255 + 0.5);
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(const AtlasRegistry& registry, std::string fontPath)
    : registry_(registry),
      font_(fontPath.empty() ? nullptr : std::make_unique<FontRasterizer>(fontPath)) {}

SoftwareRenderer::~SoftwareRenderer() {
    for (auto& ref : decodedHere_)
        if (auto pkg = ref.pkg.lock()) pkg->forget(ref.scale, ref.page);
}

bool SoftwareRenderer::pageOf(const DrawItem& item, std::shared_ptr<const LoadedPackage>& pkg,
                              size_t& scale, size_t& page) const {
    const Drawing* d = item.drawing;
    if (!d || d->hitOnly || d->bounds.empty() || item.alpha <= 0) return false;
    pkg = registry_.find(d->atlas);
    if (!pkg) return false;
    double drawScale = std::sqrt(std::abs(item.transform.determinant()));
    if (!(drawScale > 0) || !std::isfinite(drawScale)) return false;
    scale = chooseScale(pkg->scales(), drawScale);
    if (scale >= d->regions.size() || d->regions[scale].page < 0) return false;
    page = static_cast<size_t>(d->regions[scale].page);
    return true;
}

size_t SoftwareRenderer::chooseScale(const std::vector<int>& scales, double drawScale) {
    size_t best = 0, largest = 0;
    bool found = false;
    for (size_t i = 0; i < scales.size(); ++i) {
        if (scales[i] > scales[largest]) largest = i;
        if (drawScale <= 1.25 * scales[i] && (!found || scales[i] < scales[best])) {
            best = i;
            found = true;
        }
    }
    return found ? best : largest;
}

void SoftwareRenderer::render(const DrawList& list, Image& target) {
    std::vector<PageRef> missing;
    for (const DrawItem& item : list.items) {
        std::shared_ptr<const LoadedPackage> pkg;
        size_t s = 0, p = 0;
        if (!pageOf(item, pkg, s, p) || pkg->decoded(s, p)) continue;
        bool listed = std::any_of(missing.begin(), missing.end(), [&](const PageRef& r) {
            return r.scale == s && r.page == p && r.pkg.lock() == pkg;
        });
        if (!listed) missing.push_back({pkg, s, p});
    }
    std::vector<std::thread> threads;
    for (size_t i = 1; i < missing.size(); ++i)
        threads.emplace_back([&missing, i] {
            if (auto pkg = missing[i].pkg.lock()) pkg->page(missing[i].scale, missing[i].page);
        });
    if (!missing.empty())
        if (auto pkg = missing[0].pkg.lock()) pkg->page(missing[0].scale, missing[0].page);
    for (auto& t : threads) t.join();
    if (release_) decodedHere_.insert(decodedHere_.end(), missing.begin(), missing.end());
    for (int entry : list.order) {
        if (entry >= 0 && static_cast<size_t>(entry) < list.items.size())
            drawItem(list.items[entry], target);
        else if (entry < 0 && static_cast<size_t>(-1 - entry) < list.texts.size())
            drawText(list.texts[-1 - entry], target);
    }
}

void SoftwareRenderer::drawItem(const DrawItem& item, Image& target) {
    const Drawing* d = item.drawing;
    if (!d || d->hitOnly || d->bounds.empty() || item.alpha <= 0 || target.empty()) return;
    auto pkg = registry_.find(d->atlas);
    if (!pkg) return;
    double drawScale = std::sqrt(std::abs(item.transform.determinant()));
    if (!(drawScale > 0) || !std::isfinite(drawScale)) return;
    size_t si = chooseScale(pkg->scales(), drawScale);
    if (si >= d->regions.size()) return;
    const TextureRegion& reg = d->regions[si];
    if (reg.page < 0) return;
    const Image* page = pkg->page(si, static_cast<size_t>(reg.page));
    if (!page || reg.x < 0 || reg.y < 0 || reg.x + reg.w > page->width ||
        reg.y + reg.h > page->height)
        return;

    Rect box = item.transform.mapBounds(d->bounds);
    if (item.clipped) {
        // Pixel centres inside the clip show: shrink the box to the clip's pixel span.
        double l = std::max(box.x, std::ceil(item.clip.x - 0.5)),
               t = std::max(box.y, std::ceil(item.clip.y - 0.5));
        double r = std::min(box.right(), std::ceil(item.clip.right() - 0.5));
        double b = std::min(box.bottom(), std::ceil(item.clip.bottom() - 0.5));
        if (r <= l || b <= t) return;
        box = {l, t, r - l, b - t};
    }
    // Clamp in floating point first: a wild transform must not overflow the integer casts.
    if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.w) ||
        !std::isfinite(box.h))
        return;
    int x0 = static_cast<int>(std::clamp(std::floor(box.x), 0.0, double(target.width)));
    int y0 = static_cast<int>(std::clamp(std::floor(box.y), 0.0, double(target.height)));
    int x1 = static_cast<int>(std::clamp(std::ceil(box.right()), 0.0, double(target.width)));
    int y1 = static_cast<int>(std::clamp(std::ceil(box.bottom()), 0.0, double(target.height)));
    Affine inv = item.transform.inverse();
    // The compiler renders a drawing at exactly `scale` pixels per unit (its last pixel may
    // reach past fractional bounds), so texels map by the scale, not by the region's size.
    const double fx = pkg->scales()[si], fy = fx;
    const bool colour = item.hasColor && !item.color.isIdentity();
    // Target pixel centre -> texel space (texel centres at .5 from the region's corner):
    // uu = u0 + du * px + duy * py, likewise vv; inside the drawing when 0 <= uu < w, 0 <= vv < h.
    const double du = fx * inv.a, duy = fx * inv.c,
                 u0 = fx * (inv.a * 0.5 + inv.c * 0.5 + inv.tx - d->bounds.x);
    const double dv = fy * inv.b, dvy = fy * inv.d,
                 v0 = fy * (inv.b * 0.5 + inv.d * 0.5 + inv.ty - d->bounds.y);
    const double W = std::min<double>(reg.w, d->bounds.w * fx),
                 H = std::min<double>(reg.h, d->bounds.h * fy);
    // 32.32 fixed point; anything beyond +-2^29 texels is outside every region anyway.
    auto fixed = [](double v) {
        return static_cast<std::int64_t>(std::llround(std::clamp(v, -0x1p29, 0x1p29) * 0x1p32));
    };
    const std::int64_t WF = fixed(W), HF = fixed(H), kHalf = std::int64_t{1} << 31;
    const std::int64_t maxU = static_cast<std::int64_t>(reg.w - 1) << 32,
                       maxV = static_cast<std::int64_t>(reg.h - 1) << 32;

    for (int py = y0; py < y1; ++py) {
        double ur = u0 + duy * py, vr = v0 + dvy * py;
        // Narrow the row to where the quad lies (one pixel of slack; the test below is exact).
        double lo = x0, hi = x1;
        auto narrow = [&](double f0, double df, double size) {
            if (df == 0) {
                if (f0 < 0 || f0 >= size) hi = lo;
                return;
            }
            double a = (0 - f0) / df, b = (size - f0) / df;
            if (a > b) std::swap(a, b);
            lo = std::max(lo, std::floor(a) - 1);
            hi = std::min(hi, std::ceil(b) + 1);
        };
        narrow(ur, du, W);
        narrow(vr, dv, H);
        // A nearly flat derivative can push the bounds far outside the row; casting such a
        // double to int is undefined (in practice INT_MIN, a loop of billions of pixels).
        if (!(lo < hi)) continue;
        lo = std::max(lo, double(x0));
        hi = std::min(hi, double(x1));
        visited_ += static_cast<std::uint64_t>(std::max(0.0, hi - lo));
        // Texel coordinates step along the row in 32.32 fixed point (the row is narrowed to
        // the quad, so they stay small).
        const int pxLo = static_cast<int>(lo), pxHi = static_cast<int>(hi);
        std::int64_t uF = fixed(ur + du * pxLo), vF = fixed(vr + dv * pxLo);
        const std::int64_t duF = fixed(du), dvF = fixed(dv);
        for (int px = pxLo; px < pxHi; ++px, uF += duF, vF += dvF) {
            if (!(uF >= 0 && uF < WF && vF >= 0 && vF < HF)) continue;
            // Clamp to the region so neighbours never bleed in. Bilinear weights in fixed
            // point: 7 bits of fraction per axis, so the four weights sum to 1 << 14.
            std::int64_t fu = std::clamp(uF - kHalf, std::int64_t{0}, maxU),
                         fv = std::clamp(vF - kHalf, std::int64_t{0}, maxV);
            int iu = static_cast<int>(fu >> 32), iv = static_cast<int>(fv >> 32);
            std::uint32_t tu = static_cast<std::uint32_t>(fu >> 25) & 127,
                          tv = static_cast<std::uint32_t>(fv >> 25) & 127;
            int iu1 = std::min(iu + 1, reg.w - 1), iv1 = std::min(iv + 1, reg.h - 1);
            const std::uint8_t* t[4] = {
                page->pixel(reg.x + iu, reg.y + iv), page->pixel(reg.x + iu1, reg.y + iv),
                page->pixel(reg.x + iu, reg.y + iv1), page->pixel(reg.x + iu1, reg.y + iv1)};
            const std::uint32_t w[4] = {(128 - tu) * (128 - tv), tu * (128 - tv), (128 - tu) * tv,
                                        tu * tv};
            // Interpolate premultiplied so transparent texels do not darken the edges.
            std::uint32_t pr = 0, pg = 0, pb = 0, pa = 0;
            for (int k = 0; k < 4; ++k) {
                std::uint32_t a = t[k][3] * w[k];
                pr += t[k][0] * a;
                pg += t[k][1] * a;
                pb += t[k][2] * a;
                pa += a;
            }
            if (pa == 0) continue;
            std::uint8_t* dst = target.pixel(px, py);
            constexpr std::uint32_t kOpaque = 255u << 14;
            if (!colour && item.alpha >= 1 && pa == kOpaque) {
                // Opaque texels, no colour: a plain copy (the alpha of 255 divides out).
                dst[0] = static_cast<std::uint8_t>((pr / 255 + (1u << 13)) >> 14);
                dst[1] = static_cast<std::uint8_t>((pg / 255 + (1u << 13)) >> 14);
                dst[2] = static_cast<std::uint8_t>((pb / 255 + (1u << 13)) >> 14);
                dst[3] = 255;
                continue;
            }
            const double fa = static_cast<double>(pa);
            std::array<double, 4> c{pr / fa / 255.0, pg / fa / 255.0, pb / fa / 255.0,
                                    fa / kOpaque};
            if (colour) c = item.color.apply(c);
            c[3] *= item.alpha;
            blendOver(dst, c);
        }
    }
}

void SoftwareRenderer::drawText(const TextItem& text, Image& target) {
    if (!font_ || text.text.empty() || text.alpha <= 0 || target.empty()) return;
    double scale = std::sqrt(std::abs(text.transform.determinant()));
    double size = text.size * scale;
    if (!(size >= 0.5 && size <= 1000)) return;
    int pixelSize = static_cast<int>(std::lround(size));
    Point origin = text.transform.apply({0, 0});
    if (!(std::abs(origin.x) < 1e6 && std::abs(origin.y) < 1e6)) return;
    double width = font_->measure(text.text, pixelSize);
    if (text.width > 0 && text.align == 1) origin.x += (text.width * scale - width) / 2;
    if (text.width > 0 && text.align == 2) origin.x += text.width * scale - width;
    std::array<double, 4> rgba{((text.rgba >> 24) & 255) / 255.0, ((text.rgba >> 16) & 255) / 255.0,
                               ((text.rgba >> 8) & 255) / 255.0, (text.rgba & 255) / 255.0};
    font_->draw(text.text, pixelSize, origin, [&](int x, int y, double coverage) {
        if (x < 0 || y < 0 || x >= target.width || y >= target.height) return;
        std::array<double, 4> c = rgba;
        c[3] *= coverage * text.alpha;
        blendOver(target.pixel(x, y), c);
    });
}

}  // namespace pc
