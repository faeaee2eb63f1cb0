/*
 * Checks a package container once when it is constructed, then serves its entries by name.
 * readTable parses the header and entry table and refuses bad bounds or duplicate names;
 * checkEntries then streams the whole source to verify each entry's crc32 and collect its first
 * bytes. Later reads through entry() or readPieces() go back to the source and verify the checksum
 * again. After construction the table does not change, so the reading methods share no mutable
 * state of their own.
 */
#include "platform/common/PackageFile.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace pc {

namespace {

// Continues a running checksum over n bytes. zlib takes the length as a uInt, which can be
// narrower than size_t, so long data is fed in parts of at most 1 GiB.
std::uint32_t crcOf(std::uint32_t crc, const char* data, size_t n) {
    while (n > 0) {
        auto part = static_cast<uInt>(std::min<size_t>(n, 1u << 30));
        crc = static_cast<std::uint32_t>(crc32(crc, reinterpret_cast<const Bytef*>(data), part));
        data += part;
        n -= part;
    }
    return crc;
}

// Reads the start of a source on demand: the header and entry table.
struct Reader {
    const PackageSource& source;
    std::string buf;
    size_t pos = 0;
    bool ok = true;  // false once a read of the source failed
    // Makes sure buf holds the n bytes from pos on. False means either that the source ends too
    // early or that a read failed, and ok tells the two apart.
    bool need(size_t n) {
        std::uint64_t size = source.size();
        if (n > size || pos > size - n) return false;
        if (pos + n <= buf.size()) return true;
        // Grows well past the request so that a long table needs few reads: the first call for 16
        // bytes asks for 4096, the next growth for 2 * 4096 + 4096 = 12288, each capped at the
        // source's size.
        size_t want = static_cast<size_t>(
            std::min<std::uint64_t>(size, std::max<std::uint64_t>(pos + n, 2 * buf.size() + 4096)));
        size_t have = buf.size();
        buf.resize(want);
        if (!source.read(have, want - have, buf.data() + have)) {
            // Cut back to the bytes really read, so that the zero filling is not taken for data
            // later.
            buf.resize(have);
            ok = false;
            return false;
        }
        return true;
    }
    // Takes an n-byte little-endian number and moves pos past it: the bytes 02 01 give 0x0102. It
    // does no bounds check, so need() must have succeeded for these bytes first.
    std::uint64_t le(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(buf[pos + i])) << (8 * i);
        pos += n;
        return v;
    }
};

}  // namespace

PackageFile::PackageFile(std::string bytes, std::string name)
    : PackageFile(PackageSource::ofBytes(std::move(bytes)), std::move(name)) {}

PackageFile::PackageFile(std::shared_ptr<const PackageSource> source, std::string name,
                         size_t chunkBytes, const Progress& progress)
    : source_(std::move(source)), name_(std::move(name)) {
    readTable();
    checkEntries(chunkBytes ? chunkBytes : 1, progress);
}

void PackageFile::readTable() {
    const std::uint64_t fileSize = source_->size();
    Reader r{*source_, {}, 0, true};
    auto truncated = [&] {
        return PackageError(fault(r.ok ? "entry table is truncated" : "read failed"));
    };
    // The fixed header is 16 bytes: 8 of magic, 4 of version and 4 of entry count.
    if (!r.need(16) || std::memcmp(r.buf.data(), kMagic, 8) != 0) {
        if (!r.ok) throw truncated();
        throw PackageError(fault("not a package (wrong magic)"));
    }
    r.pos = 8;
    std::uint32_t version = static_cast<std::uint32_t>(r.le(4));
    if (version != kVersion)
        throw PackageError(fault("format version " + std::to_string(version) + ", expected " +
                                 std::to_string(kVersion)));
    std::uint64_t count = r.le(4);
    // Each table entry takes at least 24 bytes; a count beyond that cannot be honest.
    if (count > (fileSize - r.pos) / 24) throw truncated();
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!r.need(4)) throw truncated();
        std::uint64_t len = r.le(4);
        // After the name come 20 fixed bytes: offset (8), size (8) and crc32 (4). Asking for them
        // together with the name lets the reads below go unchecked.
        if (len == 0 || len > 4096 || !r.need(len + 20)) throw truncated();
        std::string entryName = r.buf.substr(r.pos, len);
        r.pos += len;
        Entry e;
        e.offset = r.le(8);
        e.size = r.le(8);
        e.crc = static_cast<std::uint32_t>(r.le(4));
        // Compared by subtraction because offset + size could wrap round in 64 bits and seem to
        // fit.
        if (e.offset > fileSize || e.size > fileSize - e.offset)
            throw PackageError(fault("entry " + entryName + " lies outside the file"));
        if (entries_.count(entryName))
            throw PackageError(fault("entry " + entryName + " appears twice"));
        if (e.size > 0xffffffffu) throw PackageError(fault("entry " + entryName + " is too large"));
        entries_.emplace(entryName, std::move(e));
        order_.push_back(std::move(entryName));
    }
}

// One pass over the whole file in chunks, each entry's crc32 and head taken from the chunks it
// overlaps, so the check reads every byte once whatever the entries' order.
void PackageFile::checkEntries(size_t chunkBytes, const Progress& progress) {
    const std::uint64_t fileSize = source_->size();
    // These pointers, and the keys of crcs, stay valid because nothing is added to or removed from
    // entries_ during the check.
    std::vector<Entry*> byOffset;
    std::map<const Entry*, std::uint32_t> crcs;
    for (auto& [n, e] : entries_) {
        byOffset.push_back(&e);
        crcs[&e] = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    }
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Entry* a, const Entry* b) { return a->offset < b->offset; });
    std::string chunk(static_cast<size_t>(std::min<std::uint64_t>(chunkBytes, fileSize)), '\0');
    for (std::uint64_t at = 0; at < fileSize;) {
        size_t n = static_cast<size_t>(std::min<std::uint64_t>(chunkBytes, fileSize - at));
        if (!source_->read(at, n, chunk.data())) throw PackageError(fault("read failed"));
        const std::uint64_t end = at + n;
        for (Entry* e : byOffset) {
            // The list is sorted by offset, so the entries after this one start beyond the chunk
            // too.
            if (e->offset >= end) break;
            // The part of the entry inside this chunk: with a chunk covering 256 to 512, an entry
            // at offset 200 of size 100 gives 256 to 300. An empty entry never overlaps, so its
            // crc32 stays at the initial value.
            std::uint64_t from = std::max(e->offset, at), to = std::min(e->offset + e->size, end);
            if (from >= to) continue;
            const char* data = chunk.data() + (from - at);
            crcs[e] = crcOf(crcs[e], data, static_cast<size_t>(to - from));
            size_t headWant = static_cast<size_t>(std::min<std::uint64_t>(kHeadBytes, e->size));
            // The head may be split over chunks, so it is extended only where the last piece
            // stopped. With 100-byte chunks and a 500-byte entry at offset 60, the first chunk
            // gives 40 bytes and the second the other 88.
            if (e->head.size() < headWant && from == e->offset + e->head.size())
                e->head.append(data, std::min<size_t>(headWant - e->head.size(), to - from));
        }
        at = end;
        if (progress && !progress(at, fileSize)) throw PackageCancelled{};
    }
    // Compared in table order, so with several damaged entries the message names the first one
    // listed.
    for (const std::string& n : order_) {
        const Entry& e = entries_.at(n);
        if (crcs[&e] != e.crc) throw PackageError(fault("entry " + n + " fails its checksum"));
    }
}

void PackageFile::checkFileSize(const std::string& name, std::uint64_t size) {
    if (size > kMaxFileSize)
        throw PackageError("bad package " + name + ": " + std::to_string(size) +
                           " bytes, larger than the " + std::to_string(kMaxFileSize) +
                           " a package may have");
}

PackageFile PackageFile::fromPath(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return PackageFile(PackageSource::ofFile(path, name), name);
}

const PackageFile::Entry* PackageFile::info(const std::string& entryName) const {
    auto it = entries_.find(entryName);
    return it == entries_.end() ? nullptr : &it->second;
}

std::string PackageFile::entry(const std::string& entryName) const {
    const Entry* e = info(entryName);
    if (!e) throw PackageError(fault("entry " + entryName + " is missing"));
    std::string out(static_cast<size_t>(e->size), '\0');
    if (!source_->read(e->offset, out.size(), out.data()))
        throw PackageError(fault("entry " + entryName + " cannot be read"));
    if (crcOf(static_cast<std::uint32_t>(crc32(0, nullptr, 0)), out.data(), out.size()) != e->crc)
        throw PackageError(fault("entry " + entryName + " fails its checksum"));
    return out;
}

void PackageFile::readPieces(const std::string& entryName, size_t chunkBytes,
                             const Piece& piece) const {
    const Entry* e = info(entryName);
    if (!e) throw PackageError(fault("entry " + entryName + " is missing"));
    // A size of 0 would never advance the loop below.
    chunkBytes = chunkBytes ? chunkBytes : 1;
    std::string buf(static_cast<size_t>(std::min<std::uint64_t>(chunkBytes, e->size)), '\0');
    std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
    for (std::uint64_t at = 0; at < e->size;) {
        size_t n = static_cast<size_t>(std::min<std::uint64_t>(chunkBytes, e->size - at));
        if (!source_->read(e->offset + at, n, buf.data()))
            throw PackageError(fault("entry " + entryName + " cannot be read"));
        crc = crcOf(crc, buf.data(), n);
        // The piece goes out before the checksum is known, and buf is reused for the next one. The
        // callback must copy what it needs, and the caller must discard the result if this method
        // throws.
        piece(at, buf.data(), n);
        at += n;
    }
    if (crc != e->crc) throw PackageError(fault("entry " + entryName + " fails its checksum"));
}

}  // namespace pc
