#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// 16-bit PCM mono WAV data.
struct WavFile {
    int rate = 44100;
    std::vector<std::int16_t> samples;

    // Quantises samples in [-1, 1] (clamped, rounded to nearest).
    static WavFile fromSamples(const std::vector<double>& samples, int rate);

    // The complete file contents (RIFF header and data).
    std::vector<std::uint8_t> encode() const;

    // Writes the file whole or not at all (writeFileWhole); false when it
    // cannot be written.
    bool write(const std::string& path) const;
};

}  // namespace pc
