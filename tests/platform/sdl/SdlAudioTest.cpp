#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sdl/SdlAudio.h"

using namespace pc;

namespace {

// A 44.1 kHz mono 16-bit WAV of `samples` samples, as the asset compiler writes them.
std::string wav(std::uint32_t samples) {
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::uint32_t data = samples * 2;
    std::string w = "RIFF";
    le(w, 36 + data, 4);
    w += "WAVEfmt ";
    le(w, 16, 4);
    le(w, 1, 2);  // PCM
    le(w, 1, 2);  // mono
    le(w, 44100, 4);
    le(w, 44100 * 2, 4);
    le(w, 2, 2);
    le(w, 16, 2);
    w += "data";
    le(w, data, 4);
    for (std::uint32_t i = 0; i < samples; ++i) le(w, (i * 37) & 0x3fff, 2);
    return w;
}

// On SDL's dummy device (no sound card needed): sounds are kept in their own format, and the
// kept ones stay within the budget as many different sounds play.
TEST(SdlAudio, KeepsDecodedSoundsSmallAndBounded) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::uint32_t samples = 22050;  // half a second, 44100 bytes
    int reads = 0;
    SdlAudio audio(
        [&](const std::string&, const std::string& sound) {
            ++reads;
            return sound == "missing" ? std::string() : wav(samples);
        },
        4 * samples * 2);
    if (!audio.available()) GTEST_SKIP() << "no dummy audio driver";
    audio.play("p", "s0", 1, "");
    EXPECT_EQ(audio.cachedBytes(), samples * 2u);  // not widened to stereo
    audio.play("p", "s0", 1, "");
    EXPECT_EQ(reads, 1);  // kept: not read again
    for (int i = 1; i < 12; ++i) {
        audio.stopAll();
        audio.play("p", "s" + std::to_string(i), 1, "");
        EXPECT_LE(audio.cachedBytes(), 4 * samples * 2u) << i;
    }
    EXPECT_FALSE(audio.play("p", "missing", 1, "")->playing());
    audio.dropPackage("p");
    EXPECT_EQ(audio.cachedBytes(), 0u);
    EXPECT_EQ(audio.cachedSounds(), 0u);
}

}  // namespace
