#include "platform/headless/HeadlessSoundPort.h"

#include <algorithm>

#include "platform/headless/JsonWriter.h"

namespace pc {

class HeadlessSoundPort::Channel : public SoundChannel {
  public:
    Channel(HeadlessSoundPort* port, std::string sound, std::string slot, double endsAt)
        : port_(port), sound_(std::move(sound)), slot_(std::move(slot)), endsAt_(endsAt) {}

    void stop() override {
        if (!port_ || stopped_) return;
        bool wasPlaying = playing();
        stopped_ = true;
        if (!wasPlaying) return;
        JsonWriter j;
        j.beginObject()
            .field("event", "stop")
            .field("sound", sound_)
            .field("slot", slot_)
            .endObject();
        port_->log_.add(j.str());
    }
    void setVolume(double v) override {
        if (!port_ || v == volume_) {
            volume_ = v;
            return;
        }
        volume_ = v;
        JsonWriter j;
        j.beginObject()
            .field("event", "volume")
            .field("sound", sound_)
            .field("slot", slot_)
            .field("volume", v)
            .endObject();
        port_->log_.add(j.str());
    }
    double volume() const override { return volume_; }
    bool playing() const override {
        if (!port_ || stopped_) return false;
        if (endsAt_ > 0 && port_->clock_) return port_->clock_() < endsAt_;
        return true;
    }
    void silence() { stopped_ = true; }

  private:
    HeadlessSoundPort* port_;  // null for the silent channel
    std::string sound_, slot_;
    double endsAt_;
    double volume_ = 1;
    bool stopped_ = false;
};

std::shared_ptr<SoundChannel> HeadlessSoundPort::play(const std::string& package,
                                                      const std::string& sound, int repeats,
                                                      const std::string& slot) {
    double endsAt = 0;
    if (clock_ && length_) {
        double len = length_(package, sound);
        if (len > 0) endsAt = clock_() + len * std::max(1, repeats);
    }
    auto ch = std::make_shared<Channel>(this, sound, slot, endsAt);
    // Channels that ended are forgotten now and then, so a long run does not keep them all.
    if (channels_.size() >= 2 * prunedAt_) {
        std::erase_if(channels_, [](const std::weak_ptr<Channel>& w) { return w.expired(); });
        prunedAt_ = std::max<size_t>(64, channels_.size());
    }
    channels_.push_back(ch);
    JsonWriter j;
    j.beginObject()
        .field("event", "start")
        .field("sound", sound)
        .field("package", package)
        .field("slot", slot)
        .field("repeats", repeats)
        .field("volume", 1.0)
        .endObject();
    log_.add(j.str());
    return ch;
}

std::shared_ptr<SoundChannel> HeadlessSoundPort::silent() {
    return std::make_shared<Channel>(nullptr, "", "", 0);
}

void HeadlessSoundPort::stopAll() {
    for (auto& w : channels_)
        if (auto ch = w.lock()) ch->silence();
    channels_.clear();
    log_.add(R"({"event":"stopAll"})");
}

int HeadlessSoundPort::playingCount() const {
    int n = 0;
    for (auto& w : channels_)
        if (auto ch = w.lock(); ch && ch->playing()) ++n;
    return n;
}

}  // namespace pc
