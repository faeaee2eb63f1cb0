#pragma once
#include <functional>
#include <span>

#include "engine/core/Handle.h"
#include "engine/events/Event.h"

namespace pc {

class Clip;
class GameRoot;
class Hover;
class SoundBank;

// What the level maps' card carousels share: the screen-wide pointer-down listener, a tap
// on a card that leaves for its level, the arrows `arrowClip1` (forward) and `arrowClip2`
// (back), and the fly of one card out while the next comes in.
class LevelCarousel {
  public:
    // A card's instance name and the screen its level starts on.
    struct Level {
        const char* card;
        const char* screen;
    };

    LevelCarousel(GameRoot& game, SoundBank& bank, Hover& hover);

    // Arms `c` for taps, with the map's roll-over.
    void arm(Clip& c);
    // Listens for pointer-downs on the whole screen until a card is chosen or the next screen
    // set-up, ending the listener of an earlier set-up.
    void listen(std::function<void(Event&)> onDown);
    // A pointer-down on an armed card of `levels` plays rollsound1, ends the listener and goes
    // to the card's screen; one on an arrow plays rollsound1 and dressupsound, then calls
    // `turn` (true for arrowClip1).
    void pointerDown(Event& e, std::span<const Level> levels,
                     const std::function<void(bool forward)>& turn);
    // `from` flies out while `to` flies in: forward out to the left and in from the right,
    // back the other way round.
    void slide(Clip& from, Clip& to, bool forward);

  private:
    GameRoot& game_;
    SoundBank& bank_;
    Hover& hover_;
    HandlePtr listener_;
};

}  // namespace pc
