#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ports/SoundPort.h"

namespace pc {

// Library sounds through the browser's Web Audio. Each sound's WAV bytes are decoded once
// by the browser and kept; browsers let sound start only after a tap on the page, so what
// plays before that stays silent (the page's "tap to start" unlocks it).
class WebAudio : public SoundPort {
  public:
    // (package, sound) -> WAV bytes, empty when unknown.
    using SoundSource =
        std::function<std::string(const std::string& package, const std::string& sound)>;

    explicit WebAudio(SoundSource source) : source_(std::move(source)) {}

    std::shared_ptr<SoundChannel> play(const std::string& package, const std::string& sound,
                                       int repeats, const std::string& slot) override;
    std::shared_ptr<SoundChannel> silent() override;
    void stopAll() override;

  private:
    class Channel;
    SoundSource source_;
};

}  // namespace pc
