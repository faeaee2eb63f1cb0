#pragma once
#include <SDL2/SDL.h>

namespace pc {

// The one finger that drives the pointer on a touch screen: the first finger down, until it
// lifts. Other fingers (a second hand, a palm) are ignored meanwhile, so a carried tool
// neither jumps between fingers nor drops when another finger lifts.
class FingerPointer {
  public:
    // Whether the finger event `e` (SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP) should
    // reach the app as a pointer event.
    bool accept(const SDL_TouchFingerEvent& e) {
        const bool mine = active_ && e.touchId == touch_ && e.fingerId == finger_;
        switch (e.type) {
            case SDL_FINGERDOWN:
                if (active_) return false;
                active_ = true;
                touch_ = e.touchId;
                finger_ = e.fingerId;
                return true;
            case SDL_FINGERMOTION:
                return mine;
            case SDL_FINGERUP:
                if (mine) active_ = false;
                return mine;
            default:
                return false;
        }
    }
    // Forgets the finger (the window lost the touch screen's events, for one).
    void reset() { active_ = false; }
    bool active() const { return active_; }

  private:
    bool active_ = false;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
};

}  // namespace pc
