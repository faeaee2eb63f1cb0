#pragma once
#include "engine/events/Event.h"
#include "shell/controls/LevelCarousel.h"

namespace pc {

class GameRoot;
class Hover;
class SoundBank;

// The horse's level map: a three-card carousel (`iconMc1`..`iconMc3`; frame 1 open, 2 locked,
// 3 done). `arrowClip1`'s frame tells which card is in view, `arrowClip2` shows 4 minus it;
// `downfun10` on the whole screen drives both until a level is chosen.
class HorseLevelMap {
  public:
    HorseLevelMap(GameRoot& game, SoundBank& bank, Hover& hover);

    // The map's set-up from the level progress (1 = that level done).
    void setup(int selectNo1, int selectNo2);
    void downfun10(Event& e);

  private:
    // An arrow tap: the next or the previous card comes into view.
    void turn(bool forward);

    GameRoot& game_;
    SoundBank& bank_;
    LevelCarousel carousel_;
};

}  // namespace pc
