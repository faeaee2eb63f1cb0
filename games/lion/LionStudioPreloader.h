#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"

namespace pc {

class Clip;
class GameRoot;

// The lion's studio preloader: `loadingBar` (101 frames) advances at most one frame per tick
// towards the per cent of the module's own bytes loaded, then plays on by itself; at its frame
// 46 `girl` plays, at 101 the studio clip plays on (its frame 2 stops it). The
// `PreloaderPlayButton` stops on its frame 23 and a tap on its `playButton` lets the root
// play on by one frame.
class LionStudioPreloader : public std::enable_shared_from_this<LionStudioPreloader> {
  public:
    // Total used when the module reports a total of 0 bytes.
    static constexpr std::uint64_t kFallbackSize = 5000000;

    // The studio clip's frame-1 behaviour: stops the root and the clip, stops the bar on its
    // frame 1, starts `animation` and listens for the module's load-complete event.
    static std::shared_ptr<LionStudioPreloader> attach(GameRoot& game, Clip& studio);
    // The play button's behaviour, from its frame 23 on.
    static void attachPlayButton(GameRoot& game, Clip& playButtonClip);

    // One `animation` tick.
    void animation();
    void handleLoadComplete();

  private:
    LionStudioPreloader(GameRoot& game, Clip& studio);

    GameRoot& game_;
    std::weak_ptr<Clip> studio_;
    std::weak_ptr<Clip> bar_;
    HandlePtr tick_;
    HandlePtr completeListener_;
    std::uint64_t size_ = kFallbackSize;
    bool done_ = false;
};

}  // namespace pc
