/*
 * Keeps finished rasters on disk as one binary file per key. The key is built from the render
 * inputs; the raster is looked up under it, and after a miss the fresh one is stored under the
 * same key. Reading and writing share one field order, with native sizes and byte order, so a
 * change to one side needs the same change to the other, and a new format tag so that old entries
 * are no longer found.
 */
#include "tools/assetc/RasterCache.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pc {

namespace {

// Bumped whenever the rasterizer draws differently, so no stale raster is reused.
constexpr char kCacheFormat[] = "petcare-raster-4";

// Folds n bytes into h, which carries on from call to call: xor a byte in, then multiply by the
// FNV prime, modulo 2^64.
void fnv(std::uint64_t& h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

template <class T>
void put(std::ostream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
// False on a short read, which is how a truncated entry is noticed.
template <class T>
bool get(std::istream& in, T& v) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

}  // namespace

RasterCache::RasterCache(std::string dir) : dir_(std::move(dir)) {
    if (!dir_.empty()) {
        // The error code overload keeps a failure from throwing; later opens then fail, giving
        // misses and skipped stores.
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
    }
}

std::string RasterCache::key(const std::string& svgText, const std::string& id, bool hit,
                             const std::vector<int>& scales) {
    // Two independent 64-bit FNV-1a hashes make an accidental collision practically impossible.
    std::uint64_t a = 14695981039346656037ull, b = 1469598103934665603ull ^ 0x9e3779b97f4a7c15ull;
    auto both = [&](const void* d, size_t n) {
        fnv(a, d, n);
        fnv(b, d, n);
        // The extra mixing after each piece makes b depend on where the pieces end as well as on
        // their bytes.
        b ^= b >> 29;
    };
    both(kCacheFormat, sizeof kCacheFormat);
    // A new librsvg or cairo may render differently: their versions are part of the key.
    const int versions[] = {LIBRSVG_MAJOR_VERSION, LIBRSVG_MINOR_VERSION, LIBRSVG_MICRO_VERSION,
                            cairo_version()};
    both(versions, sizeof versions);
    both(svgText.data(), svgText.size());
    both("#", 1);
    both(id.data(), id.size());
    char h = hit ? 1 : 0;
    both(&h, 1);
    for (int s : scales) both(&s, sizeof s);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buf;
}

std::optional<Raster> RasterCache::find(const std::string& key) const {
    if (dir_.empty()) return std::nullopt;
    std::ifstream in(dir_ + "/" + key + ".raster", std::ios::binary);
    if (!in) return std::nullopt;
    Raster r;
    std::uint32_t count = 0;
    // Fields come in the order the writer put them. A negative mask side or a count above 8 is
    // treated as a miss, before either is used to size or read anything.
    if (!get(in, r.bounds.x) || !get(in, r.bounds.y) || !get(in, r.bounds.w) ||
        !get(in, r.bounds.h) || !get(in, r.maskWidth) || !get(in, r.maskHeight) ||
        !get(in, count) || r.maskWidth < 0 || r.maskHeight < 0 || count > 8)
        return std::nullopt;
    r.mask.resize(static_cast<size_t>(r.maskWidth) * r.maskHeight);
    if (!in.read(reinterpret_cast<char*>(r.mask.data()),
                 static_cast<std::streamsize>(r.mask.size())))
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        int w = 0, h = 0;
        if (!get(in, w) || !get(in, h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
            return std::nullopt;
        Image img(w, h);
        if (!in.read(reinterpret_cast<char*>(img.rgba.data()),
                     static_cast<std::streamsize>(img.rgba.size())))
            return std::nullopt;
        r.images.push_back(std::move(img));
    }
    // Counted only after the last image was read, so an entry that is cut short is not a hit.
    ++hits_;
    return r;
}

void RasterCache::store(const std::string& key, const Raster& r) const {
    if (dir_.empty()) return;
    // Written under a temporary name, so an entry still in progress is not visible under its final
    // one. The inner block closes the stream, flushing its buffer, before the rename.
    std::string path = dir_ + "/" + key + ".raster", tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        put(out, r.bounds.x);
        put(out, r.bounds.y);
        put(out, r.bounds.w);
        put(out, r.bounds.h);
        put(out, r.maskWidth);
        put(out, r.maskHeight);
        put(out, static_cast<std::uint32_t>(r.images.size()));
        out.write(reinterpret_cast<const char*>(r.mask.data()),
                  static_cast<std::streamsize>(r.mask.size()));
        for (auto& img : r.images) {
            put(out, img.width);
            put(out, img.height);
            out.write(reinterpret_cast<const char*>(img.rgba.data()),
                      static_cast<std::streamsize>(img.rgba.size()));
        }
        if (!out) {
            out.close();
            std::remove(tmp.c_str());
            return;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) std::remove(tmp.c_str());
}

}  // namespace pc
