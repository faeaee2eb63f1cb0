/*
 * Plays library sounds by forwarding to the page's audio object, which identifies sounds by a
 * package/sound key and running channels by number. WebAudio fetches WAV bytes only for a key the
 * page doesn't know yet, then wraps the returned number in a Channel. Number 0 stands for silence
 * throughout, so callers get a usable object even when nothing plays.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

namespace pc {

namespace {

// Plays a sound (its WAV bytes handed over the first time under `key`) `repeats` times;
// returns the channel number, or 0 when there is no audio.
EM_JS(int, pc_audio_play, (const char* key, const unsigned char* wav, int size, int repeats), {
    return Module.petcareWeb.audio.play(UTF8ToString(key),
                                        wav ? HEAPU8.slice(wav, wav + size) : null, repeats);
});
EM_JS(int, pc_audio_known, (const char* key),
      { return Module.petcareWeb.audio.known(UTF8ToString(key)) ? 1 : 0; });
EM_JS(void, pc_audio_stop, (int ch), { Module.petcareWeb.audio.stop(ch); });
EM_JS(void, pc_audio_volume, (int ch, double v), { Module.petcareWeb.audio.volume(ch, v); });
EM_JS(int, pc_audio_playing, (int ch), { return Module.petcareWeb.audio.playing(ch) ? 1 : 0; });
EM_JS(void, pc_audio_stop_all, (), { Module.petcareWeb.audio.stopAll(); });

}  // namespace

class WebAudio::Channel : public SoundChannel {
  public:
    explicit Channel(int number) : number_(number) {}
    void stop() override {
        if (number_ > 0) pc_audio_stop(number_);
        // Clearing the number makes a second stop harmless and turns later volume and playing
        // calls into local ones.
        number_ = 0;
    }
    void setVolume(double v) override {
        // The clamped value is kept even on a silent channel, so volume() reports what was set.
        volume_ = std::clamp(v, 0.0, 1.0);
        if (number_ > 0) pc_audio_volume(number_, volume_);
    }
    double volume() const override { return volume_; }
    bool playing() const override { return number_ > 0 && pc_audio_playing(number_) != 0; }

  private:
    int number_;
    double volume_ = 1;
};

std::shared_ptr<SoundChannel> WebAudio::play(const std::string& package, const std::string& sound,
                                             int repeats, const std::string&) {
    std::string key = package + "/" + sound;
    std::string wav;
    if (!pc_audio_known(key.c_str())) {
        wav = source_ ? source_(package, sound) : std::string{};
        // A missing source and an unknown sound both end in a silent channel, never a null
        // pointer.
        if (wav.empty()) return silent();
    }
    // Repeat counts below 1 still play the sound once.
    int ch = pc_audio_play(key.c_str(), reinterpret_cast<const unsigned char*>(wav.data()),
                           static_cast<int>(wav.size()), std::max(1, repeats));
    return std::make_shared<Channel>(ch);
}

std::shared_ptr<SoundChannel> WebAudio::silent() {
    return std::make_shared<Channel>(0);
}

void WebAudio::stopAll() {
    pc_audio_stop_all();
}

}  // namespace pc
