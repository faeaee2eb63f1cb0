#include "platform/common/PackageFile.h"

#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace pc {

namespace {

struct Reader {
    const std::string& bytes;
    size_t pos = 0;
    bool need(size_t n) const { return n <= bytes.size() && pos <= bytes.size() - n; }
    std::uint64_t le(int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        pos += n;
        return v;
    }
};

}  // namespace

PackageFile::PackageFile(std::string bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {
    Reader r{bytes_};
    if (!r.need(16) || std::memcmp(bytes_.data(), kMagic, 8) != 0)
        throw PackageError(fault("not a package (wrong magic)"));
    r.pos = 8;
    std::uint32_t version = static_cast<std::uint32_t>(r.le(4));
    if (version != kVersion)
        throw PackageError(fault("format version " + std::to_string(version) + ", expected " +
                                 std::to_string(kVersion)));
    std::uint64_t count = r.le(4);
    // Each table entry takes at least 24 bytes; a count beyond that cannot be honest.
    if (count > (bytes_.size() - r.pos) / 24) throw PackageError(fault("entry table is truncated"));
    for (std::uint64_t i = 0; i < count; ++i) {
        if (!r.need(4)) throw PackageError(fault("entry table is truncated"));
        std::uint64_t len = r.le(4);
        if (len == 0 || len > 4096 || !r.need(len + 20))
            throw PackageError(fault("entry table is truncated"));
        std::string entryName = bytes_.substr(r.pos, len);
        r.pos += len;
        std::uint64_t offset = r.le(8), size = r.le(8);
        std::uint32_t crc = static_cast<std::uint32_t>(r.le(4));
        if (offset > bytes_.size() || size > bytes_.size() - offset)
            throw PackageError(fault("entry " + entryName + " lies outside the file"));
        if (entries_.count(entryName))
            throw PackageError(fault("entry " + entryName + " appears twice"));
        if (size > 0xffffffffu) throw PackageError(fault("entry " + entryName + " is too large"));
        std::string_view data(bytes_.data() + offset, size);
        std::uint32_t actual = static_cast<std::uint32_t>(
            crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                  static_cast<uInt>(data.size())));
        if (actual != crc) throw PackageError(fault("entry " + entryName + " fails its checksum"));
        entries_.emplace(entryName, data);
        order_.push_back(std::move(entryName));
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
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw PackageError("bad package " + name + ": cannot open " + path);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw PackageError("bad package " + name + ": cannot open " + path);
    std::streamoff size = in.tellg();
    if (size < 0) throw PackageError("bad package " + name + ": cannot read " + path);
    checkFileSize(name, static_cast<std::uint64_t>(size));
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    in.read(bytes.data(), size);
    if (in.gcount() != size) throw PackageError("bad package " + name + ": cannot read " + path);
    return PackageFile(std::move(bytes), name);
}

std::string_view PackageFile::entry(const std::string& entryName) const {
    auto it = entries_.find(entryName);
    if (it == entries_.end()) throw PackageError(fault("entry " + entryName + " is missing"));
    return it->second;
}

}  // namespace pc
