#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ports/SoundPort.h"
#include "platform/headless/EventLog.h"

namespace pc {

// Plays nothing; records every start, stop, volume change and stop-all as JSON.
// A channel counts as playing until stopped, or until its sound's length times its repeats
// has passed when a clock and a length lookup are given.
class HeadlessSoundPort : public SoundPort {
  public:
    using Clock = std::function<double()>;  // ms
    using LengthLookup = std::function<double(const std::string& package,
                                              const std::string& sound)>;  // ms, <= 0 unknown

    // Room for the channels a run keeps before it forgets the ended ones.
    explicit HeadlessSoundPort(EventLog& log) : log_(log) { channels_.reserve(2 * prunedAt_); }
    void setClock(Clock clock) { clock_ = std::move(clock); }
    void setLengthLookup(LengthLookup lookup) { length_ = std::move(lookup); }

    std::shared_ptr<SoundChannel> play(const std::string& package, const std::string& sound,
                                       int repeats, const std::string& slot) override;
    std::shared_ptr<SoundChannel> silent() override;
    void stopAll() override;

    // Channels started and still playing.
    int playingCount() const;

  private:
    class Channel;
    EventLog& log_;
    Clock clock_;
    LengthLookup length_;
    std::vector<std::weak_ptr<Channel>> channels_;
    size_t prunedAt_ = 64;
};

}  // namespace pc
