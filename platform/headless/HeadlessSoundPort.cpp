#include "platform/headless/HeadlessSoundPort.h"

#include <algorithm>
#include <string_view>

#include "engine/core/ElementAllocator.h"
#include "platform/headless/JsonWriter.h"

namespace pc {

namespace {

// The log's lines in the form JsonWriter gives them, written straight into one string: sound
// events come in bursts at screen set-ups, and names rarely need escaping.
void appendQuoted(std::string& out, std::string_view s) {
    const bool plain = std::all_of(s.begin(), s.end(), [](char ch) {
        return static_cast<unsigned char>(ch) >= 0x20 && ch != '"' && ch != '\\';
    });
    if (plain) {
        out += '"';
        out.append(s);
        out += '"';
    } else {
        out += JsonWriter().value(s).str();
    }
}

// {"event":E,"sound":S,"slot":T} (what a stop writes; a volume change adds its volume).
std::string channelEvent(const char* event, const std::string& sound, const std::string& slot,
                         const std::string& tail) {
    std::string out;
    out.reserve(40 + sound.size() + slot.size() + tail.size());
    out += R"({"event":")";
    out += event;
    out += R"(","sound":)";
    appendQuoted(out, sound);
    out += R"(,"slot":)";
    appendQuoted(out, slot);
    out += tail;
    out += '}';
    return out;
}

}  // namespace

class HeadlessSoundPort::Channel : public SoundChannel {
  public:
    Channel(HeadlessSoundPort* port, std::string sound, std::string slot, double endsAt)
        : port_(port), sound_(std::move(sound)), slot_(std::move(slot)), endsAt_(endsAt) {}

    void stop() override {
        if (!port_ || stopped_) return;
        bool wasPlaying = playing();
        stopped_ = true;
        if (!wasPlaying) return;
        port_->log_.add(channelEvent("stop", sound_, slot_, ""));
    }
    void setVolume(double v) override {
        if (!port_ || v == volume_) {
            volume_ = v;
            return;
        }
        volume_ = v;
        port_->log_.add(
            channelEvent("volume", sound_, slot_, ",\"volume\":" + JsonWriter::number(v)));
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
    // Screens start their sounds in bursts and drop them when they go: kept blocks serve them.
    auto ch = std::allocate_shared<Channel>(ElementAllocator<Channel>(), this, sound, slot, endsAt);
    // Channels that ended are forgotten now and then, so a long run does not keep them all.
    if (channels_.size() >= 2 * prunedAt_) {
        std::erase_if(channels_, [](const std::weak_ptr<Channel>& w) { return w.expired(); });
        prunedAt_ = std::max<size_t>(64, channels_.size());
    }
    channels_.push_back(ch);
    std::string line;
    line.reserve(80 + sound.size() + package.size() + slot.size());
    line += R"({"event":"start","sound":)";
    appendQuoted(line, sound);
    line += R"(,"package":)";
    appendQuoted(line, package);
    line += R"(,"slot":)";
    appendQuoted(line, slot);
    line += R"(,"repeats":)";
    line += std::to_string(repeats);
    line += R"(,"volume":1})";
    log_.add(std::move(line));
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
