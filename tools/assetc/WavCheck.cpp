/*
 * Walks the chunk list of a WAV file held in memory and gives the first fault as text, or an empty
 * string. The fmt chunk must come before data, and the walk ends at the first data chunk.
 */
#include "tools/assetc/WavCheck.h"

#include <cstdint>
#include <cstring>

namespace pc {

namespace {

// Little-endian read of n bytes, n at most 4; the caller makes sure that at + n lies within b.
std::uint32_t le(const std::string& b, size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= std::uint32_t(static_cast<unsigned char>(b[at + i])) << (8 * i);
    return v;
}

}  // namespace

std::string checkWav(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        return "not a RIFF/WAVE file";
    bool fmt = false;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        std::string id = b.substr(pos, 4);
        std::uint64_t size = le(b, pos + 4, 4);
        // The loop condition keeps this subtraction from wrapping below zero.
        if (size > b.size() - pos - 8) return "chunk '" + id + "' runs past the end of the file";
        if (id == "fmt ") {
            if (size < 16) return "fmt chunk is too short";
            unsigned format = le(b, pos + 8, 2), channels = le(b, pos + 10, 2),
                     bits = le(b, pos + 22, 2);
            std::uint32_t rate = le(b, pos + 12, 4);
            if (format != 1 && format != 0xfffe)
                return "not PCM (format " + std::to_string(format) + ")";
            if (bits != 16) return std::to_string(bits) + "-bit samples, expected 16-bit";
            if (channels < 1 || channels > 2 || rate < 8000 || rate > 192000)
                return "unusual channels or sample rate";
            fmt = true;
        } else if (id == "data") {
            if (!fmt) return "data chunk before the fmt chunk";
            return "";
        }
        // Chunks are padded to even length: size 5 at 12 moves pos to 26.
        pos += 8 + size + (size & 1);
    }
    return fmt ? "no data chunk" : "no fmt chunk";
}

}  // namespace pc
