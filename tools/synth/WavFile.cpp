/*
 * Turns floating-point audio into 16-bit mono samples and lays them out as a WAV file. fromSamples
 * fills the object, encode builds the complete file in memory from its rate and samples, and write
 * passes those bytes on. Multi-byte numbers go out low byte first, whatever the host's byte order.
 */
#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>

#include "platform/common/WholeFile.h"

namespace pc {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

WavFile WavFile::fromSamples(const std::vector<double>& samples, int rate) {
    WavFile wav;
    wav.rate = rate;
    wav.samples.reserve(samples.size());
    for (double v : samples) {
        // 1.0 becomes 32767 and -1.0 becomes -32767; a factor of 32768 would push 1.0 past the
        // int16_t maximum.
        double s = std::clamp(v, -1.0, 1.0) * 32767.0;
        wav.samples.push_back(static_cast<std::int16_t>(std::lround(s)));
    }
    return wav;
}

std::vector<std::uint8_t> WavFile::encode() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts the bytes after this field: 100 samples give 36 + 200 = 236 in a 244-byte file.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // Bytes per second, at two bytes per sample.
    put32(out, static_cast<std::uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples) {
        put16(out, static_cast<std::uint16_t>(s));
    }
    return out;
}

bool WavFile::write(const std::string& path) const {
    std::vector<std::uint8_t> bytes = encode();
    return writeFileWhole(path, bytes.data(), bytes.size());
}

}  // namespace pc
