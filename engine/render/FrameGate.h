#pragma once
#include <utility>

#include "engine/render/DrawList.h"

namespace pc {

// Decides when a frame is drawn: only when the draw list differs from the one on screen, or
// when the screen must be drawn again anyway (a resize, an exposed window, textures that
// arrived after the last frame was drawn without them).
class FrameGate {
  public:
    // The next offer draws whatever it holds.
    void invalidate() { stale_ = true; }
    bool stale() const { return stale_; }
    // True when `list` must be drawn; it then becomes the list on screen (and `list` holds
    // the old one, ready to be cleared and built again).
    bool offer(DrawList& list) {
        if (!stale_ && list == shown_) return false;
        std::swap(list, shown_);
        stale_ = false;
        return true;
    }
    const DrawList& shown() const { return shown_; }

  private:
    DrawList shown_;
    bool stale_ = true;
};

}  // namespace pc
