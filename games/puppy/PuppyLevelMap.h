#pragma once
#include "engine/core/Handle.h"
#include "engine/events/Event.h"

namespace pc {

class GameRoot;
class SoundBank;

// The puppy's level map: `level1Mc`..`level3Mc` (frame 1 locked, 2 open, 3 done) shown by
// `levelcount1`; `gameselect0b` listens for taps on the root until a level is chosen.
class PuppyLevelMap {
  public:
    PuppyLevelMap(GameRoot& game, SoundBank& bank);

    // The map's set-up; a first visit (levelcount1 0) opens level 1.
    void setup(int& levelcount1);
    void gameselect0b(Event& e);

  private:
    GameRoot& game_;
    SoundBank& bank_;
    HandlePtr listener_;
};

}  // namespace pc
