/*
 * Serialises named byte strings into one little-endian container: header, table, then data blocks
 * in the order the entries were added. writeFile() builds all of it in memory before writing.
 */
#include "platform/common/PackageWriter.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>

#include "platform/common/PackageFile.h"

namespace pc {

namespace {

void putLe(std::string& out, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

}  // namespace

std::string PackageWriter::bytes() const {
    std::string out(PackageFile::kMagic, 8);
    putLe(out, PackageFile::kVersion, 4);
    putLe(out, entries_.size(), 4);
    std::uint64_t offset = out.size();
    // Data starts after the whole table, so the table is measured first; 20 covers offset, size
    // and crc. A single entry named "ab" puts its data at 16 + 4 + 2 + 20 = 42.
    for (auto& [name, data] : entries_) offset += 4 + name.size() + 20;
    for (auto& [name, data] : entries_) {
        putLe(out, name.size(), 4);
        out += name;
        putLe(out, offset, 8);
        putLe(out, data.size(), 8);
        putLe(out,
              crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                    static_cast<uInt>(data.size())),
              4);
        offset += data.size();
    }
    for (auto& [name, data] : entries_) out += data;
    return out;
}

bool PackageWriter::writeFile(const std::string& path) const {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        std::string data = bytes();
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.close();
        // Closing flushes, so a write that fails only then still shows here, before the rename
        // replaces the old file.
        if (!out) {
            std::remove(tmp.c_str());
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace pc
