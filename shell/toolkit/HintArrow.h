#pragma once
#include <string>

namespace pc {

class Clip;
class GameRoot;

// The hint arrow: frame 1 shows nothing, every other frame points at one place and holds
// that step's hot spots (`hit1`, `hit11`.., `hitMc1`.., `hitClip`).
class HintArrow {
  public:
    // Shows `frame` and arms the hot spot `spot` on it (none when empty).
    static void show(GameRoot& game, Clip& arrow, int frame, const std::string& spot);
    static void reset(Clip& arrow);
};

}  // namespace pc
