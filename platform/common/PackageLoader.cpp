/*
 * Builds a LoadedPackage from a checked container, turning faults in its contents into
 * PackageError. load parses the library first, because its scales decide which atlas folders are
 * searched and how many fields a line of drawings.txt has. Page sizes come next, since each
 * drawing's regions are checked against them; masks are allocated while the lines are read and
 * filled in one later pass over masks.bin. Sound lengths are then taken from the stored entry
 * heads, and only a finished package is given to the registry.
 */
#include "platform/common/PackageLoader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "engine/library/LibraryParser.h"
#include "platform/common/PngCodec.h"

namespace pc {

namespace {

// Largest mask side accepted (one byte a pixel); far beyond any 1x drawing.
constexpr long long kMaxMaskSide = 16384;
// masks.bin is read in pieces this large.
constexpr size_t kMaskPiece = 256 * 1024;

// Splits a line at spaces, tabs and carriage returns, so files with CRLF line ends parse alike.
// Runs of separators give no empty words. The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Length in milliseconds from a WAV header: data bytes / (rate * block align); 0 when the
// header does not say.
double wavLengthMs(std::string_view w) {
    // The text passed in may be just the start of the file, so a data chunk whose header lies
    // beyond it also gives 0.
    if (w.size() < 44 || w.substr(0, 4) != "RIFF" || w.substr(8, 4) != "WAVE") return 0;
    auto u32 = [&](size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(w[at + i]);
        return v;
    };
    auto u16 = [&](size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(w[at]) |
                                          (static_cast<unsigned char>(w[at + 1]) << 8));
    };
    std::uint32_t rate = 0, align = 0;
    for (size_t at = 12; at + 8 <= w.size();) {
        std::string_view id = w.substr(at, 4);
        std::uint32_t size = u32(at + 4);
        // Counted from the chunk's start, the sample rate is at 12 and the block align at 20: 8
        // bytes of chunk header, then 4 and 12 bytes into the format fields.
        if (id == "fmt " && at + 8 + 16 <= w.size()) {
            rate = u32(at + 12);
            align = u16(at + 20);
        } else if (id == "data") {
            if (rate == 0 || align == 0) return 0;
            // The size comes from the chunk header, so the samples need not be present. At 44100
            // Hz with 4 bytes a frame, 176400 data bytes give 1000 ms.
            return 1000.0 * size / (static_cast<double>(rate) * align);
        }
        // RIFF chunks are padded to an even length: a chunk of size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return 0;
}

template <class T>
bool parseNum(std::string_view s, T& v) {
    // The number must fill the whole word, so "12x" and an empty word are both refused.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::shared_ptr<const LoadedPackage> PackageLoader::load(std::shared_ptr<const PackageFile> file,
                                                         AtlasRegistry* registry) {
    const PackageFile& f = *file;
    auto lib = std::make_shared<Library>();
    try {
        *lib = parseLibraryFiles({{"library.txt", f.entry("library.txt")}});
    } catch (const LibraryError& e) {
        throw PackageError(f.fault(e.what()));
    }

    // Atlas pages: atlas/<scale>x/<n>.png, numbered from 0 without gaps.
    std::vector<std::vector<LoadedPackage::Page>> pages(lib->scales.size());
    for (size_t si = 0; si < lib->scales.size(); ++si) {
        std::string prefix = "atlas/" + std::to_string(lib->scales[si]) + "x/";
        for (size_t n = 0;; ++n) {
            std::string entry = prefix + std::to_string(n) + ".png";
            // The first missing number ends the scale's list. A scale may end up with no pages,
            // which is a fault only if a drawing refers to one.
            if (!f.has(entry)) break;
            LoadedPackage::Page page;
            page.entry = entry;
            try {
                // The header is read from the entry's head kept in memory, so the PNG itself is
                // not fetched from the source here.
                auto hdr = PngCodec::readHeader(f.info(entry)->head);
                page.width = hdr.width;
                page.height = hdr.height;
            } catch (const ImageCodecError& e) {
                throw PackageError(f.fault("entry " + entry + ": " + e.what()));
            }
            pages[si].push_back(page);
        }
    }

    // Masks are filled from masks.bin once every line is checked, read in pieces: each drawing
    // keeps its mask as bits, and the bytes are never held whole.
    const PackageFile::Entry* masksEntry = f.info("masks.bin");
    // Without masks.bin the size is 0, and the bounds check below then refuses any line that asks
    // for a mask.
    const std::uint64_t masksSize = masksEntry ? masksEntry->size : 0;
    struct MaskAt {
        std::shared_ptr<AlphaMask> mask;
        std::uint64_t offset = 0, size = 0;
    };
    std::vector<MaskAt> masks;
    const std::string manifestText = f.entry("drawings.txt");
    std::string_view manifest = manifestText;
    std::set<std::string> seen;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < manifest.size()) {
        size_t end = manifest.find('\n', pos);
        if (end == std::string_view::npos) end = manifest.size();
        std::string_view line = manifest.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        auto w = words(line);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            return PackageError(f.fault("drawings.txt:" + std::to_string(lineNo) + ": " + why));
        };
        // Nine fixed fields (name, four bounds, hit flag, mask width, height and offset), then
        // page, x, y, w and h for each scale: a library with two scales needs 19.
        if (w.size() != 9 + 5 * lib->scales.size())
            throw bad("expected " + std::to_string(9 + 5 * lib->scales.size()) + " fields");
        std::string name(w[0]);
        auto it = lib->drawings.find(name);
        if (it == lib->drawings.end()) throw bad("drawing '" + name + "' is not in the library");
        if (!seen.insert(name).second) throw bad("drawing '" + name + "' is listed twice");
        Drawing& d = it->second;
        Rect b;
        int hit = 0;
        long long mw = 0, mh = 0, moff = 0;
        if (!parseNum(w[1], b.x) || !parseNum(w[2], b.y) || !parseNum(w[3], b.w) ||
            !parseNum(w[4], b.h) || !parseNum(w[5], hit) || !parseNum(w[6], mw) ||
            !parseNum(w[7], mh) || !parseNum(w[8], moff))
            throw bad("bad number");
        // Written as a negated list of conditions so that a NaN, which fails every comparison, is
        // refused as well.
        if (!(b.w > 0 && b.h > 0 && b.w < 1e6 && b.h < 1e6 && b.x > -1e6 && b.x < 1e6 &&
              b.y > -1e6 && b.y < 1e6))
            throw bad("bad bounds");
        if (hit != 0 && hit != 1) throw bad("bad hit flag");
        d.bounds = b;
        d.hitOnly = hit == 1;
        d.mask.reset();
        // A width and height of 0 mean that the drawing has no mask; only one of them being 0 is a
        // fault.
        if (mw != 0 || mh != 0) {
            // The side limits are tested before the product is formed, so mw * mh is at most 16384
            // * 16384 and cannot overflow. The offset is tested before it is subtracted from
            // masksSize, which keeps that unsigned difference from wrapping.
            if (mw <= 0 || mh <= 0 || mw > kMaxMaskSide || mh > kMaxMaskSide || moff < 0 ||
                static_cast<unsigned long long>(moff) > masksSize ||
                static_cast<unsigned long long>(mw * mh) >
                    masksSize - static_cast<unsigned long long>(moff))
                throw bad("mask lies outside masks.bin");
            auto mask = std::make_shared<AlphaMask>(static_cast<int>(mw), static_cast<int>(mh));
            // The drawing and the masks list share this object, so filling it later through the
            // list also fills the drawing's mask.
            d.mask = mask;
            masks.push_back({std::move(mask), static_cast<std::uint64_t>(moff),
                             static_cast<std::uint64_t>(mw * mh)});
        }
        d.regions.assign(lib->scales.size(), TextureRegion{});
        for (size_t si = 0; si < lib->scales.size(); ++si) {
            TextureRegion r;
            size_t k = 9 + 5 * si;
            if (!parseNum(w[k], r.page) || !parseNum(w[k + 1], r.x) || !parseNum(w[k + 2], r.y) ||
                !parseNum(w[k + 3], r.w) || !parseNum(w[k + 4], r.h))
                throw bad("bad number");
            // Page -1 marks a drawing without a region at this scale; its other four fields must
            // still be numbers but are not checked further.
            if (r.page >= 0) {
                if (static_cast<size_t>(r.page) >= pages[si].size())
                    throw bad("atlas page " + std::to_string(r.page) + " at " +
                              std::to_string(lib->scales[si]) + "x is missing");
                const auto& pg = pages[si][r.page];
                // On a page 1024 wide, a region 100 wide may start at x = 924 at most. Subtracting
                // the width avoids the overflow that x + w could cause.
                if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x > pg.width - r.w ||
                    r.y > pg.height - r.h)
                    throw bad("region lies outside its atlas page");
            } else if (r.page != -1) {
                throw bad("bad page number");
            }
            d.regions[si] = r;
        }
    }
    // Each listed name was found in the library above, so with this check the two sets of drawings
    // match exactly.
    for (auto& [name, d] : lib->drawings)
        if (!seen.count(name))
            throw PackageError(f.fault("drawings.txt has no line for drawing '" + name + "'"));
    if (!masks.empty())
        f.readPieces("masks.bin", kMaskPiece, [&](std::uint64_t at, const char* data, size_t n) {
            const std::uint64_t end = at + n;
            for (const MaskAt& m : masks) {
                // A mask may straddle pieces: one at offset 262000 of size 1000 gets 144 bytes
                // from the first piece, which ends at 262144, and 856 from the second, added at
                // position 144. If the entry's checksum then fails, readPieces throws and the
                // half-built library is dropped.
                std::uint64_t from = std::max(m.offset, at), to = std::min(m.offset + m.size, end);
                if (from < to)
                    m.mask->addBytes(static_cast<size_t>(from - m.offset),
                                     reinterpret_cast<const std::uint8_t*>(data + (from - at)),
                                     static_cast<size_t>(to - from));
            }
        });

    std::map<std::string, double> lengths;
    for (auto& [name, s] : lib->sounds) {
        const PackageFile::Entry* wav = f.info("sounds/" + name + ".wav");
        if (!wav) throw PackageError(f.fault("entry sounds/" + name + ".wav is missing"));
        lengths[name] = wavLengthMs(wav->head);
    }

    auto pkg =
        std::make_shared<LoadedPackage>(std::move(file), lib, std::move(pages), std::move(lengths));
    // Comes after all the checks, so a refused package is never registered. The id is written
    // through lib, which the package shares, and so shows in its library() too.
    if (registry) {
        int id = registry->add(pkg);
        for (auto& [name, d] : lib->drawings) d.atlas = id;
    }
    return pkg;
}

// load does not make this check itself; a caller that expects a certain package must ask for it.
void PackageLoader::checkId(const LoadedPackage& package, const std::string& id) {
    const std::string& own = package.library().packageName;
    if (own != id)
        throw PackageError(package.file().fault("holds package '" + own + "', not '" + id + "'"));
}

std::shared_ptr<const LoadedPackage> PackageLoader::loadPath(const std::string& path,
                                                             AtlasRegistry* registry) {
    return load(std::make_shared<const PackageFile>(PackageFile::fromPath(path)), registry);
}

}  // namespace pc
