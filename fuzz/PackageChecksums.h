#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>

namespace pc::fuzz {

// Rewrites every entry's crc32 in a container's table (and the IHDR chunk's crc of entries
// that are PNGs) so that mutated data gets past the checksums to the parsers behind them.
// A table that does not walk cleanly is left alone (the reader then rejects it on its own).
inline std::string withFixedChecksums(std::string bytes) {
    auto le = [&](size_t pos, int n) {
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= std::uint64_t(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
        return v;
    };
    if (bytes.size() < 16) return bytes;
    std::uint64_t count = le(12, 4);
    size_t pos = 16;
    for (std::uint64_t i = 0; i < count && i < 100000; ++i) {
        if (bytes.size() - pos < 4) return bytes;
        std::uint64_t len = le(pos, 4);
        if (len > bytes.size() || bytes.size() - pos - 4 < len + 20) return bytes;
        pos += 4 + len;
        std::uint64_t offset = le(pos, 8), size = le(pos + 8, 8);
        if (offset > bytes.size() || size > bytes.size() - offset || size > 0xffffffffu)
            return bytes;
        static const char png[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
        if (size >= 33 && bytes.compare(offset, 8, png, 8) == 0) {
            auto ihdr = static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + offset + 12), 17));
            for (int k = 0; k < 4; ++k)
                bytes[offset + 29 + k] = static_cast<char>((ihdr >> (8 * (3 - k))) & 0xff);
        }
        auto crc = static_cast<std::uint32_t>(
            crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data() + offset),
                  static_cast<uInt>(size)));
        for (int k = 0; k < 4; ++k)
            bytes[pos + 16 + k] = static_cast<char>((crc >> (8 * k)) & 0xff);
        pos += 20;
    }
    return bytes;
}

}  // namespace pc::fuzz
