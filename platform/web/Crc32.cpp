#include <array>
#include <cstdint>

#include "platform/web/compat/zlib.h"

namespace {

std::array<std::uint32_t, 256> makeTable() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

}  // namespace

// The CRC-32 of PNG and of the package entries; a null buffer returns the start value 0.
extern "C" uLong crc32(uLong crc, const Bytef* buf, uInt len) {
    static const std::array<std::uint32_t, 256> table = makeTable();
    if (!buf) return 0;
    std::uint32_t c = static_cast<std::uint32_t>(crc) ^ 0xffffffffu;
    for (uInt i = 0; i < len; ++i) c = table[(c ^ buf[i]) & 255] ^ (c >> 8);
    return c ^ 0xffffffffu;
}
