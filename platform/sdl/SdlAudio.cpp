#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pc {

std::atomic<std::uint32_t> SdlAudio::generations_[SdlAudio::kChannels];

class SdlAudio::Channel : public SoundChannel {
  public:
    Channel(int channel, std::uint32_t generation) : channel_(channel), generation_(generation) {}
    void stop() override {
        if (current()) Mix_HaltChannel(channel_);
        channel_ = -1;
    }
    void setVolume(double v) override {
        volume_ = std::clamp(v, 0.0, 1.0);
        if (current())
            Mix_Volume(channel_, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    }
    double volume() const override { return volume_; }
    bool playing() const override { return current() && Mix_Playing(channel_); }

  private:
    bool current() const { return channel_ >= 0 && generations_[channel_].load() == generation_; }
    int channel_;
    std::uint32_t generation_;
    double volume_ = 1;
};

namespace {

// Standard error sent to /dev/null while it lives: the audio libraries print screenfuls while
// they look for a device that is not there, and no sound device only means silence.
class QuietStderr {
  public:
    QuietStderr() : saved_(::dup(STDERR_FILENO)) {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_;
};

}  // namespace

SdlAudio::SdlAudio(SoundSource source, size_t cacheBytes)
    : source_(std::move(source)), chunks_(cacheBytes, &SdlAudio::playingChunk) {
    bool opened = false;
    {
        QuietStderr quiet;
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // Mono like the sounds: the mixer then keeps them unconverted, and SDL spreads the
        // one channel over the speakers.
        if (opened && Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            opened = false;
        }
    }
    if (!opened) {
        std::fputs("petcare: no sound device; playing silently\n", stderr);
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ChannelFinished(&SdlAudio::finished);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::finished(int channel) {
    if (channel >= 0 && channel < kChannels) generations_[channel].fetch_add(1);
}

bool SdlAudio::playingChunk(const std::shared_ptr<Mix_Chunk>& chunk) {
    if (!chunk) return false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk.get()) return true;
    return false;
}

Mix_Chunk* SdlAudio::chunk(const std::string& package, const std::string& sound) {
    auto key = std::make_pair(package, sound);
    if (const auto* kept = chunks_.find(key)) return kept->get();
    std::shared_ptr<Mix_Chunk> c;
    if (std::string bytes = source_(package, sound); !bytes.empty()) {
        // The mixer copies the samples out, so the WAV bytes go when this returns.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw)
            c.reset(Mix_LoadWAV_RW(rw, 1), [](Mix_Chunk* m) {
                if (m) Mix_FreeChunk(m);
            });
    }
    // A sound that does not decode is remembered too (as nothing), so it is not read again.
    size_t bytes = c ? c->alen : 0;
    if (chunks_.put(key, c, bytes) > 0) returnFreedMemory();
    return c.get();
}

std::shared_ptr<SoundChannel> SdlAudio::play(const std::string& package, const std::string& sound,
                                             int repeats, const std::string&) {
    if (!open_) return silent();
    Mix_Chunk* c = chunk(package, sound);
    if (!c) return silent();
    int ch = Mix_PlayChannel(-1, c, std::max(1, repeats) - 1);
    if (ch < 0 || ch >= kChannels) return silent();
    Mix_Volume(ch, MIX_MAX_VOLUME);
    std::uint32_t gen = generations_[ch].fetch_add(1) + 1;
    return std::make_shared<Channel>(ch, gen);
}

std::shared_ptr<SoundChannel> SdlAudio::silent() {
    return std::make_shared<Channel>(-1, 0);
}

void SdlAudio::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::dropPackage(const std::string& package) {
    if (!open_) return;
    // A chunk still playing must be halted before it is freed.
    chunks_.forEach([&](const auto& key, const std::shared_ptr<Mix_Chunk>& c) {
        if (key.first != package || !c) return;
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == c.get() && Mix_Playing(ch)) Mix_HaltChannel(ch);
    });
    chunks_.dropPackage(package);
    returnFreedMemory();
}

void SdlAudio::returnFreedMemory() {
#ifdef __GLIBC__
    // Sounds of a few hundred kilobytes come from the heap, which keeps what they leave free;
    // the budget should hold for the process's memory, not only the mixer's.
    malloc_trim(0);
#endif
}

}  // namespace pc
