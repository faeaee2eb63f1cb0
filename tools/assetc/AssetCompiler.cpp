/*
 * Builds one package from a module folder: library text, atlas pages, a drawing manifest, hit
 * masks and sounds. SVG drawings are looked up in a raster cache, and those not found are rendered
 * on several threads. Their bounds go back into the library before it is validated, and their
 * images are packed into pages for each scale. Faults surface as LibraryError, with the file and
 * line to blame where there is one. The package file is written last, so a fault before that
 * leaves no new output.
 */
#include "tools/assetc/AssetCompiler.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/common/PackageWriter.h"
#include "platform/common/PngCodec.h"
#include "tools/assetc/DrawingGroups.h"
#include "tools/assetc/GroupPacker.h"
#include "tools/assetc/RasterCache.h"
#include "tools/assetc/SvgRasterizer.h"
#include "tools/assetc/WavCheck.h"

namespace fs = std::filesystem;

namespace pc {

namespace {

constexpr int kPadding = 2;         // extruded border around every drawing in a page
constexpr int kGroupPage2x = 1024;  // page side for a group's drawings at 2x

// Returns false if the file cannot be opened or the stream goes bad. Binary mode keeps the bytes
// of sounds and texts unchanged.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = std::move(ss).str();
    return !in.bad();
}

// to_chars writes the shortest text that reads back as the same double and ignores the locale, so
// the manifest has a decimal point on every machine. 32 characters are enough for that form.
std::string num(double v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, p);
}

// Runs fn(i, state) for i in [0, n) on a few threads, each with its own State (for the
// rasteriser: its own parsed SVGs, as librsvg handles are not shared between threads).
template <class State, class Fn>
void parallelFor(size_t n, Fn fn) {
    // hardware_concurrency may return 0 when the count is unknown, so it is clamped to 1 to 8.
    // There are never more threads than items, and none for n = 0.
    size_t threads =
        std::min<size_t>(n, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8));
    std::atomic<size_t> next{0};
    auto work = [&] {
        State state{};
        // fetch_add hands out each index once, and a thread that finishes early simply takes the
        // next. An exception leaving fn on a pool thread would end the program, so fn has to catch
        // its own.
        for (size_t i; (i = next.fetch_add(1)) < n;) fn(i, state);
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread does a share of the work itself.
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    if (n) work();
    for (auto& t : pool) t.join();
}

// The largest page: a drawing bigger than this is an error.
int maxPage(int scale) {
    // 2048 at 1x and 4096 from 2x upwards.
    return std::min(4096, 2048 * scale);
}

// The page size groups are packed on; a larger drawing gets a page of its own.
int pageLimit(int scale) {
    // 512 at 1x, 1024 at 2x and 2048 at 4x, so a page covers the same area of the scene at each of
    // these scales.
    return std::min(maxPage(scale), kGroupPage2x * scale / 2);
}

// The drawings that have pixels, in packing groups (see DrawingGroups.h), in a fixed order.
std::vector<std::vector<std::string>> packingGroups(const Library& lib,
                                                    const std::map<std::string, Raster>& rasters) {
    // Drawings with equal owners share a group. Both maps are ordered, so groups and the names
    // inside them come out the same on each run, and with them the atlas.
    std::map<DrawingGroup, std::vector<std::string>> byOwners;
    auto owners = drawingGroups(lib);
    // Hit-only drawings have a mask but no images, so they take no room in the atlas.
    for (auto& [name, r] : rasters)
        if (!r.images.empty()) byOwners[owners[name]].push_back(name);
    std::vector<std::vector<std::string>> out;
    for (auto& [key, names] : byOwners) out.push_back(std::move(names));
    return out;
}

// Copies `img` into `page` at (x, y) and repeats its edge pixels into the padding around it.
void blitExtruded(Image& page, const Image& img, int x, int y) {
    // Clamping maps -2 and -1 to the first pixel and width and width + 1 to the last. The image
    // needs at least one pixel each way, and x and y must leave kPadding free, or the writes would
    // fall outside the page.
    for (int py = -kPadding; py < img.height + kPadding; ++py) {
        int sy = std::clamp(py, 0, img.height - 1);
        for (int px = -kPadding; px < img.width + kPadding; ++px) {
            int sx = std::clamp(px, 0, img.width - 1);
            std::copy_n(img.pixel(sx, sy), 4, page.pixel(x + px, y + py));
        }
    }
}

}  // namespace

void AssetCompiler::compile() {
    const std::string& dir = opt_.moduleDir;
    std::vector<std::pair<std::string, std::string>> files;
    std::string mainFile = dir + "/library.txt";
    std::string text;
    if (!readFile(mainFile, text)) throw LibraryError(mainFile, 0, "cannot read the library file");
    // inputs_ collects the files the package is built from, each added once it has been read.
    inputs_.insert(mainFile);
    files.emplace_back(mainFile, text);
    std::vector<std::string> extra;
    std::error_code ec;
    if (fs::is_directory(dir + "/library", ec))
        for (auto& e : fs::directory_iterator(dir + "/library", ec))
            if (e.is_regular_file() && e.path().extension() == ".txt")
                extra.push_back(e.path().filename().string());
    // Directory iteration has no fixed order. Sorting the names keeps the joined library text the
    // same from build to build.
    std::sort(extra.begin(), extra.end());
    for (auto& name : extra) {
        std::string path = dir + "/library/" + name;
        if (!readFile(path, text)) throw LibraryError(path, 0, "cannot read the library file");
        inputs_.insert(path);
        files.emplace_back(path, text);
    }
    Library lib = parseLibraryFiles(files);
    package_ = lib.packageName.empty() ? fs::path(dir).lexically_normal().filename().string()
                                       : lib.packageName;
    // A folder given with a trailing slash has an empty file name: for "assets/puppy/" the parent
    // path is "assets/puppy", which yields "puppy".
    if (package_.empty())
        package_ = fs::path(dir).lexically_normal().parent_path().filename().string();

    // Rasterise every SVG drawing (or take it from the cache): first resolve sources and
    // look in the cache, then render what is missing in parallel.
    RasterCache cache(opt_.cacheDir);
    std::map<std::string, Raster> rasters;
    std::map<std::string, std::string> svgTexts;
    // One rendering job. Drawings whose cache keys are equal are collected in one task, and path,
    // line and libFile are those of the first, for use in error messages.
    struct Task {
        std::string path, rel, id, key, libFile;
        bool hit = false;
        int line = 0;
        std::vector<std::string> drawings;  // every drawing with this exact source
    };
    std::vector<Task> tasks;
    std::map<std::string, size_t> taskOfKey;
    for (auto& [name, d] : lib.drawings) {
        // A box has no SVG behind it, so it gets no raster and keeps the bounds from the library.
        if (d.source == "box") continue;
        const std::string& libFile = lib.fileName(d.file);
        auto hash = d.source.find('#');
        std::string rel = d.source.substr(0, hash),
                    id = hash == std::string::npos ? "" : d.source.substr(hash + 1);
        // "a.svg#" is refused here because an empty id further down means the whole picture, as
        // for plain "a.svg".
        if (hash != std::string::npos && id.empty())
            throw LibraryError(libFile, d.line, "empty element id in '" + d.source + "'");
        std::string path = dir + "/" + rel;
        // Each SVG is read once, however many drawings use it. The map is complete before the
        // threads start, and they only read from it.
        if (!svgTexts.count(path)) {
            std::string svg;
            if (!fs::is_regular_file(path, ec) || !readFile(path, svg))
                throw LibraryError(libFile, d.line,
                                   "missing SVG file " + rel + " (looked for " + path + ")");
            inputs_.insert(path);
            svgTexts[path] = std::move(svg);
        }
        // The key is made from the SVG's text, not its path, together with all else that shapes
        // the raster. An edited file or a changed list of scales therefore misses the old entry.
        std::string key = RasterCache::key(svgTexts[path], id, d.hitOnly, lib.scales);
        // Waiting tasks are searched before the cache, so a second drawing with the same key joins
        // the first one's job.
        if (auto it = taskOfKey.find(key); it != taskOfKey.end()) {
            tasks[it->second].drawings.push_back(name);
            continue;
        }
        if (auto hit = cache.find(key)) {
            rasters[name] = std::move(*hit);
            ++cached_;
            continue;
        }
        taskOfKey[key] = tasks.size();
        tasks.push_back({path, rel, id, key, libFile, d.hitOnly, d.line, {name}});
    }
    // Both lists get their full size up front and each job writes only its own index, so no lock
    // is needed.
    std::vector<Raster> rendered(tasks.size());
    std::vector<std::exception_ptr> faults(tasks.size());
    using Docs = std::map<std::string, std::unique_ptr<SvgRasterizer>>;
    parallelFor<Docs>(tasks.size(), [&](size_t i, Docs& docs) {
        const Task& t = tasks[i];
        auto where = " (used by " + t.libFile + ":" + std::to_string(t.line) + ")";
        try {
            // Hit areas are parsed in a mode of their own, so one SVG may have two documents per
            // thread, kept apart by the "#hit" suffix.
            auto& doc = docs[t.path + (t.hit ? "#hit" : "")];
            if (!doc) doc = std::make_unique<SvgRasterizer>(svgTexts.at(t.path), t.hit);
            Raster r;
            if (t.id.empty()) {
                r.bounds = doc->viewBox();
            } else {
                if (!doc->hasElement(t.id))
                    throw LibraryError(t.libFile, t.line, "no element #" + t.id + " in " + t.rel);
                r.bounds = doc->elementBounds(t.id);
            }
            // The mask is always taken at 1x, even if the library lists no such scale. The same
            // image is reused below when it does.
            Image one = doc->render(t.id, r.bounds, 1);
            r.maskWidth = one.width;
            r.maskHeight = one.height;
            r.mask.resize(static_cast<size_t>(one.width) * one.height);
            // Hit areas (rendered opaque) count wherever they have ink; drawings where clearly
            // visible.
            int threshold = t.hit ? 1 : 16;
            // The fourth byte of each pixel is its alpha. In a drawing an edge pixel with alpha 10
            // is left out of the mask, while in a hit area it counts.
            for (size_t k = 0; k < r.mask.size(); ++k)
                r.mask[k] = one.rgba[k * 4 + 3] >= threshold ? 1 : 0;
            if (!t.hit)
                for (int s : lib.scales)
                    r.images.push_back(s == 1 ? one : doc->render(t.id, r.bounds, s));
            // Must come before the move below, which empties r.
            cache.store(t.key, r);
            rendered[i] = std::move(r);
        } catch (const SvgError& e) {
            // A line above 0 lies inside the SVG, so the error points there and mentions the
            // library line as its user. Otherwise the library line is all there is to point at.
            faults[i] =
                e.line() > 0
                    ? std::make_exception_ptr(LibraryError(t.path, e.line(), e.what() + where))
                    : std::make_exception_ptr(LibraryError(
                          t.libFile, t.line, "malformed SVG " + t.rel + ": " + e.what()));
        } catch (...) {
            // Keeps the fault for the main thread, since nothing may be thrown out of a worker.
            faults[i] = std::current_exception();
        }
    });
    // Report the fault of the first drawing in library order, whatever finished first.
    for (size_t i = 0; i < tasks.size(); ++i)
        if (faults[i]) std::rethrow_exception(faults[i]);
    for (size_t i = 0; i < tasks.size(); ++i) {
        ++rasterised_;
        // Every drawing gets a copy of the shared raster, so later steps can look it up by name
        // alone. rasterised_ counts jobs, not drawings.
        for (auto& name : tasks[i].drawings) rasters[name] = rendered[i];
    }
    // Has to run before validateLibrary, which would otherwise see SVG drawings without their
    // measured bounds.
    for (auto& [name, r] : rasters) lib.drawings[name].bounds = r.bounds;
    validateLibrary(lib);

    PackageWriter out;
    std::string libText;
    for (auto& [name, t] : files) {
        libText += t;
        // Without the added newline, the last line of one file would run into the first line of
        // the next.
        if (!libText.empty() && libText.back() != '\n') libText += '\n';
    }
    out.add("library.txt", libText);

    // Pack each scale's drawings into pages, group by group: the drawings of one screen sit
    // together and a page holds little that its screens do not show.
    std::vector<std::vector<std::string>> groups = packingGroups(lib, rasters);
    std::map<std::string, std::vector<TextureRegion>> regions;
    std::vector<std::pair<std::string, Image>> pageImages;
    for (size_t si = 0; si < lib.scales.size(); ++si) {
        int scale = lib.scales[si];
        std::vector<Image> pages;
        for (const auto& names : groups) {
            std::vector<std::pair<int, int>> sizes;
            for (auto& n : names)
                sizes.emplace_back(rasters[n].images[si].width, rasters[n].images[si].height);
            // Page numbers in placed start at 0 for each group. The third argument is the padding
            // that blitExtruded fills afterwards.
            auto [placed, sized] = packGroup(sizes, pageLimit(scale), kPadding, maxPage(scale));
            int first = static_cast<int>(pages.size());
            for (auto& ps : sized) pages.emplace_back(ps.width, ps.height);
            for (size_t i = 0; i < names.size(); ++i) {
                const Drawing& d = lib.drawings[names[i]];
                if (placed[i].page < 0)
                    throw LibraryError(
                        lib.fileName(d.file), d.line,
                        "drawing '" + names[i] + "' is " + std::to_string(sizes[i].first) + "x" +
                            std::to_string(sizes[i].second) + " px at " + std::to_string(scale) +
                            "x, larger than an atlas page (" + std::to_string(maxPage(scale)) +
                            ")");
                // Turns the group's page number into one for the whole scale: with 3 pages already
                // there, the group's page 1 becomes page 4.
                int page = first + placed[i].page;
                blitExtruded(pages[page], rasters[names[i]].images[si], placed[i].x, placed[i].y);
                auto& reg = regions[names[i]];
                reg.resize(lib.scales.size());
                // The region leaves the padding out: position and size cover the drawing alone.
                reg[si] = {page, placed[i].x, placed[i].y, sizes[i].first, sizes[i].second};
            }
        }
        for (size_t p = 0; p < pages.size(); ++p)
            pageImages.emplace_back(
                "atlas/" + std::to_string(scale) + "x/" + std::to_string(p) + ".png",
                std::move(pages[p]));
    }

    std::vector<std::string> encoded(pageImages.size());
    // Only the encoding runs in parallel. The pages are added afterwards in index order, so the
    // package does not depend on which thread finished first.
    parallelFor<int>(pageImages.size(),
                     [&](size_t i, int&) { encoded[i] = PngCodec::encode(pageImages[i].second); });
    for (size_t i = 0; i < pageImages.size(); ++i)
        out.add(pageImages[i].first, std::move(encoded[i]));

    // Manifest and masks.
    std::string manifest, masks;
    // Writes one line per drawing: name, bounds, hit flag, mask width, height and offset, then
    // five numbers for each scale. A reader has to know the number of scales to split it.
    for (auto& [name, d] : lib.drawings) {
        manifest += name + " " + num(d.bounds.x) + " " + num(d.bounds.y) + " " + num(d.bounds.w) +
                    " " + num(d.bounds.h) + " " + (d.hitOnly ? "1" : "0");
        auto r = rasters.find(name);
        if (r != rasters.end()) {
            // masks.size() is read before the append, so it is the offset of this mask: after a
            // first mask of 10x10 the second starts at 100.
            manifest += " " + std::to_string(r->second.maskWidth) + " " +
                        std::to_string(r->second.maskHeight) + " " + std::to_string(masks.size());
            masks.append(reinterpret_cast<const char*>(r->second.mask.data()),
                         r->second.mask.size());
        } else {
            manifest += " 0 0 0";
        }
        auto reg = regions.find(name);
        for (size_t si = 0; si < lib.scales.size(); ++si) {
            // Boxes and hit areas have no region. They get a default one, so that every line has
            // the same number of fields.
            TextureRegion t = reg != regions.end() ? reg->second[si] : TextureRegion{};
            manifest += " " + std::to_string(t.page) + " " + std::to_string(t.x) + " " +
                        std::to_string(t.y) + " " + std::to_string(t.w) + " " + std::to_string(t.h);
        }
        manifest += "\n";
    }
    out.add("drawings.txt", manifest);
    out.add("masks.bin", masks);

    // Sounds: the module folder first, then the generated folder.
    for (auto& [name, s] : lib.sounds) {
        const std::string& libFile = lib.fileName(s.file);
        std::vector<std::string> places{dir + "/" + s.source};
        // The generated folder comes second, so a file in the module folder wins over a generated
        // one with the same path.
        if (!opt_.generatedDir.empty()) places.push_back(opt_.generatedDir + "/" + s.source);
        std::string bytes, found;
        for (auto& p : places)
            if (fs::is_regular_file(p, ec) && readFile(p, bytes)) {
                found = p;
                break;
            }
        if (found.empty()) {
            std::string looked = places[0];
            if (places.size() > 1) looked += " or " + places[1];
            throw LibraryError(libFile, s.line,
                               "missing sound file " + s.source + " (looked for " + looked + ")");
        }
        // Only the file really used is recorded, not the places that were tried.
        inputs_.insert(found);
        if (auto why = checkWav(bytes); !why.empty())
            throw LibraryError(libFile, s.line, "bad WAV " + found + ": " + why);
        // Stored under the sound's library name, whatever its source file is called.
        out.add("sounds/" + name + ".wav", std::move(bytes));
    }

    if (!out.writeFile(opt_.output)) throw LibraryError(opt_.output, 0, "cannot write the package");
}

}  // namespace pc
