#pragma once
#include <memory>
#include <string>

namespace pc {

// A started sound. Stopping a stopped channel does nothing.
class SoundChannel {
  public:
    virtual ~SoundChannel() = default;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;  // 0..1
    virtual double volume() const = 0;
    virtual bool playing() const = 0;
};

// Plays library sounds of loaded packages.
class SoundPort {
  public:
    virtual ~SoundPort() = default;
    // Starts `sound` of package `package`, played `repeats` times in a row (1 = once).
    // `slot` names the caller's channel slot, for logs only. Never null: an unknown sound
    // or a missing device gives a silent channel.
    virtual std::shared_ptr<SoundChannel> play(const std::string& package, const std::string& sound,
                                               int repeats, const std::string& slot) = 0;
    // A channel that never sounds (the empty slot value).
    virtual std::shared_ptr<SoundChannel> silent() = 0;
    virtual void stopAll() = 0;
};

}  // namespace pc
