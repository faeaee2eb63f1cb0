#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ports/SoundPort.h"

struct Mix_Chunk;

namespace pc {

// Library sounds through SDL2_mixer. Without an audio device every channel is silent and
// the app carries on.
class SdlAudio : public SoundPort {
  public:
    // (package, sound) -> WAV bytes, empty when unknown; the bytes outlive the call.
    using SoundSource =
        std::function<std::string_view(const std::string& package, const std::string& sound)>;

    explicit SdlAudio(SoundSource source);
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

    static constexpr int kChannels = 32;

  private:
    class Channel;
    Mix_Chunk* chunk(const std::string& package, const std::string& sound);
    static void finished(int channel);

    SoundSource source_;
    bool open_ = false;
    std::map<std::pair<std::string, std::string>, Mix_Chunk*> chunks_;
    // Bumped whenever a mixer channel ends or is reused, so an old handle cannot stop a newer
    // sound.
    static std::atomic<std::uint32_t> generations_[kChannels];
};

}  // namespace pc
