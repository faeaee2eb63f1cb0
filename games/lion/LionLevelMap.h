#pragma once
#include "engine/events/Event.h"
#include "shell/controls/LevelCarousel.h"

namespace pc {

class GameRoot;
class Hover;
class SoundBank;

// The lion's level map: a two-card carousel (`iconMc1` care, `iconMc2` dress-up; frame 1
// open, 2 locked, 3 done) with the arrows `arrowClip1` and `arrowClip2`, driven by
// `downfun10` on the whole screen until a level is chosen.
class LionLevelMap {
  public:
    LionLevelMap(GameRoot& game, SoundBank& bank, Hover& hover);

    // The map's set-up from the level progress (`selectNo1`: 1 = care level done).
    void setup(int selectNo1);
    void downfun10(Event& e);

  private:
    // An arrow tap: the next or the previous card comes into view.
    void turn(bool forward);

    GameRoot& game_;
    SoundBank& bank_;
    LevelCarousel carousel_;
};

}  // namespace pc
