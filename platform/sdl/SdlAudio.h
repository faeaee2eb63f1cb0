#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/ports/SoundPort.h"
#include "platform/sdl/SoundCache.h"

struct Mix_Chunk;

namespace pc {

// Library sounds through SDL2_mixer. Without an audio device every channel is silent and
// the app carries on. The device is opened in the sounds' own format (44.1 kHz mono 16-bit)
// so a decoded sound takes no more than its WAV data; decoded sounds are kept within a byte
// budget, the least recently played that are not playing freed first.
class SdlAudio : public SoundPort {
  public:
    // (package, sound) -> WAV bytes, empty when unknown.
    using SoundSource =
        std::function<std::string(const std::string& package, const std::string& sound)>;

    static constexpr int kChannels = 32;
    // Decoded sound bytes kept: the largest game's music and its short sounds fit.
    static constexpr size_t kCacheBytes = 4u << 20;

    explicit SdlAudio(SoundSource source, size_t cacheBytes = kCacheBytes);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }
    std::shared_ptr<SoundChannel> play(const std::string& package, const std::string& sound,
                                       int repeats, const std::string& slot) override;
    std::shared_ptr<SoundChannel> silent() override;
    void stopAll() override;
    // Frees the decoded sounds of a package that was unloaded.
    void dropPackage(const std::string& package);
    // Decoded sounds kept (failed ones included) and their bytes.
    size_t cachedSounds() const { return chunks_.size(); }
    size_t cachedBytes() const { return chunks_.bytes(); }

  private:
    class Channel;
    Mix_Chunk* chunk(const std::string& package, const std::string& sound);
    static bool playingChunk(const std::shared_ptr<Mix_Chunk>& chunk);
    // Hands memory freed with dropped sounds back to the system.
    static void returnFreedMemory();
    static void finished(int channel);

    SoundSource source_;
    bool open_ = false;
    SoundCache<std::shared_ptr<Mix_Chunk>> chunks_;
    // Bumped whenever a mixer channel ends or is reused, so an old handle cannot stop a newer
    // sound.
    static std::atomic<std::uint32_t> generations_[kChannels];
};

}  // namespace pc
